list(APPEND ORVELLE_SOURCES
  helpers/GlobalsStyle.h
  helpers/GlobalsStyle.cpp
)
