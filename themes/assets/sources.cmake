list(APPEND LUMETH_SOURCES
  assets/CDealer.h
  assets/CDealer.cpp
  assets/CChips.h
  assets/CChips.cpp
)
list(APPEND LUMETH_SOURCES
  assets/CCards.h
  assets/CCards.cpp
)
list(APPEND LUMETH_SOURCES
  assets/CCartoonAvatars.h
  assets/CCartoonAvatars.cpp
)
list(APPEND LUMETH_SOURCES
  assets/CBrands.h
  assets/CBrands.cpp
)
list(APPEND LUMETH_SOURCES
  assets/CPokerTableConfig.h
  assets/CPokerTableConfig.cpp
  res/config/tableviewoval.xml
  res/config/tableviewracetrack.xml
  res/lumeth.qrc
)
# Card rebuilds run at every card theme change, chip stacks at every bet. It
# lays out a test installation, so it needs the test helpers.
if(KV_BUILD_TESTS)
  kv_add_benchmark(bench_tableassets SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/assets/bench_tableassets.cpp
    LIBS lumeth kvtestsupport Qt5::Widgets)
endif()
