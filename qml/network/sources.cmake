list(APPEND DERVEL_SOURCES
  network/CQMLNetworkAccessFactory.cpp
  network/CQMLNetworkAccessFactory.h
  network/CQMLNetworkAccessManager.cpp
  network/CQMLNetworkAccessManager.h
  network/CQMLThemeUrls.cpp
  network/CQMLThemeUrls.h
  network/CQMLUrlInterceptor.cpp
  network/CQMLUrlInterceptor.h
)
