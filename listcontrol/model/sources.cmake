list(APPEND ROWANE_SOURCES
  model/ListFunctions.h
  model/CHeaderSection.h
  model/CHeaderSection.cpp
  model/CListItemInterface.h
  model/CListItemInterface.cpp
  model/CListItemColumnInterface.h
  model/CListItemColumnInterface.cpp
  model/CListIconCache.h
  model/CListIconCache.cpp
  model/CListAbstractItem.h
  model/CListAbstractItem.cpp
  model/CListModel.h
  model/CListModel.cpp
  model/CListModelInterface.h
  model/CListModelInterface.cpp
)
