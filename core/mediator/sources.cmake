list(APPEND CORELIB_SOURCES
  mediator/CManInTheMiddle.h
  mediator/CManInTheMiddle.cpp
  mediator/CManInTheMiddleConnection.cpp
  mediator/CManInTheMiddleLogin.cpp
  mediator/CManInTheMiddleMenus.cpp
  mediator/CManInTheMiddleProcessCheck.cpp
  mediator/CManInTheMiddleServerMessages.cpp
  mediator/CManInTheMiddleWebLinks.cpp
  mediator/LoginPackets.h
  mediator/LoginPackets.cpp
  mediator/ServerMessages.h
  mediator/ServerMessages.cpp
  mediator/WebLinkTargets.h
  mediator/WebLinkTargets.cpp
)
list(APPEND CORELIB_INCLUDE_DIRS ${CMAKE_CURRENT_LIST_DIR})
