# The table seat preview: one source list that the lobby and the table
# plug-in both compile into their libraries.
set(KV_TABLEPREVIEW_DIR ${CMAKE_CURRENT_LIST_DIR})
set(KV_TABLEPREVIEW_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CPokerTablePreviewWidget.h
  ${CMAKE_CURRENT_LIST_DIR}/CPokerTablePreviewWidget.cpp)
