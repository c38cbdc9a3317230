list(APPEND CORELIB_SOURCES
  menus/CMenuEntriesHandler.h
  menus/CMenuEntriesHandler.cpp
)
list(APPEND CORELIB_INCLUDE_DIRS ${CMAKE_CURRENT_LIST_DIR})
