list(APPEND LUMETH_SOURCES
  dealer/CDealer.h
  dealer/CDealer.cpp
)
