list(APPEND ORVELLE_SOURCES
  translation/CTranslation.h
  translation/CTranslation.cpp
  translation/CTranslationItem.h
  translation/CTranslationItem.cpp
  translation/CTranslationObject.h
  translation/CTranslationObject.cpp
)
