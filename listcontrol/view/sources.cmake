list(APPEND ROWANE_SOURCES
  view/CTableView.h
  view/CTableView.cpp
  view/CListRowSize.h
  view/CListRowSize.cpp
  view/CWidgetPlaceLog.h
  view/CWidgetPlaceLog.cpp
)
