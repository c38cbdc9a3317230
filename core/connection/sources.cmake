list(APPEND CORELIB_SOURCES
  connection/ConnectionLog.h
  connection/ConnectionLog.cpp
  connection/CSSLFunctions.h
  connection/CSSLFunctions.cpp
  connection/CSocketAddresses.h
  connection/CSocketAddresses.cpp
  connection/CSocket.h
  connection/CSocket.cpp
  connection/CPacketBridge.h
  connection/CPacketBridge.cpp
  connection/CSocketThread.h
  connection/CSocketThread.cpp
  connection/CSocketKey.h
  connection/CSocketKey.cpp
  connection/CSocketManager.h
  connection/CSocketManager.cpp
)
list(APPEND CORELIB_INCLUDE_DIRS ${CMAKE_CURRENT_LIST_DIR})
