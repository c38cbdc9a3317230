list(APPEND LUMETH_SOURCES
  style/CCssStyle.h
  style/CCssStyle.cpp
)
# The style queries sit on the list models' paint path.
kv_add_benchmark(bench_cssstyle SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/style/bench_cssstyle.cpp LIBS lumeth)
