list(APPEND ORVELLE_SOURCES
  models/TSortedRowIndex.h
  models/CSortedProxyModel.h
  models/CSortedProxyModel.cpp
)
