list(APPEND ORVELLE_SOURCES
  web/WebRequest.h
  web/WebRequest.cpp
  web/CNetworkAccessManager.h
  web/CNetworkAccessManager.cpp
  web/CDownload.h
  web/CDownload.cpp
  web/WebSessionPackets.h
  web/WebSessionPackets.cpp
  web/CPendingWebSessions.h
  web/CPendingWebSessions.cpp
)
