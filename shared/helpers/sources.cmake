list(APPEND ORVELLE_SOURCES
  helpers/CThemeFileReader.h
  helpers/CThemeFileReader.cpp
  helpers/GlobalsStyle.h
  helpers/GlobalsStyle.cpp
  helpers/GlobalsHelpers.h
  helpers/GlobalsHelpers.cpp
  helpers/DataModelHelpers.h
  helpers/JsonNames.h
  helpers/JsonNames.cpp
)
