list(APPEND CORELIB_SOURCES
  events/CEventDispatcher.h
  events/CEventDispatcher.cpp
  events/CEventThread.h
  events/CEventThread.cpp
)
list(APPEND CORELIB_INCLUDE_DIRS ${CMAKE_CURRENT_LIST_DIR})
