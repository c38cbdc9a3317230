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
