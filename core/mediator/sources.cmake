list(APPEND CORELIB_SOURCES
  mediator/CManInTheMiddle.h
  mediator/CManInTheMiddle.cpp
  mediator/CManInTheMiddleConnection.cpp
  mediator/CManInTheMiddleLogin.cpp
  mediator/LoginPackets.h
  mediator/LoginPackets.cpp
)
list(APPEND CORELIB_INCLUDE_DIRS ${CMAKE_CURRENT_LIST_DIR})
