list(APPEND ORVELLE_SOURCES
  console/CConsole.h
  console/CConsole.cpp
)
