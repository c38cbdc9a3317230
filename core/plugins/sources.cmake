list(APPEND CORELIB_SOURCES
  plugins/CPluginManager.h
  plugins/CPluginManager.cpp
)
list(APPEND CORELIB_INCLUDE_DIRS ${CMAKE_CURRENT_LIST_DIR})
