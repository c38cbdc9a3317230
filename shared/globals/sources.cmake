list(APPEND ORVELLE_SOURCES
  globals/GlobalDefines.h
  globals/GlobalDefines.cpp
  globals/GlobalsMoney.h
  globals/GlobalsMoney.cpp
  globals/GlobalsTexts.h
  globals/GlobalsTexts.cpp
  globals/MoneySum.h
)
