list(APPEND ORVELLE_SOURCES
  helpers/GlobalsStyle.h
  helpers/GlobalsStyle.cpp
  helpers/GlobalsHelpers.h
  helpers/GlobalsHelpers.cpp
)
