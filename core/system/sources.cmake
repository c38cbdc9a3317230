list(APPEND CORELIB_SOURCES
  system/CSystemInfoFactory.h
  system/CSystemInfoFactory.cpp
  system/CSystemInfoLinux.h
  system/CSystemInfoLinux.cpp
)
list(APPEND CORELIB_INCLUDE_DIRS ${CMAKE_CURRENT_LIST_DIR})
