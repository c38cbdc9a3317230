list(APPEND LUMETH_SOURCES
  style/CCssStyle.h
  style/CCssStyle.cpp
)
