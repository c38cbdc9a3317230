list(APPEND ROWANE_SOURCES
  proxy/CSortListModel.h
  proxy/CSortListModel.cpp
)
