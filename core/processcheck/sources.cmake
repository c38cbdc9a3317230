list(APPEND CORELIB_SOURCES
  processcheck/CProcessChecker.h
  processcheck/CProcessChecker.cpp
  processcheck/CProcessCheckerThread.h
  processcheck/CProcessCheckerThread.cpp
  processcheck/CProcessCheckSchedule.h
  processcheck/CProcessCheckSchedule.cpp
  processcheck/ProcessCheckPackets.h
  processcheck/ProcessCheckPackets.cpp
)
list(APPEND CORELIB_INCLUDE_DIRS ${CMAKE_CURRENT_LIST_DIR})
