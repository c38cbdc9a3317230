list(APPEND ORVELLE_SOURCES
  casino/CCasinoInfo.h
  casino/CCasinoInfo.cpp
  casino/CCountDown.h
  casino/CCountDown.cpp
)
