list(APPEND ORVELLE_SOURCES
  stores/CLocalDB.h
  stores/CLocalDB.cpp
  stores/CConfigDB.h
  stores/CConfigDB.cpp
  stores/CSettingsDB.h
  stores/CSettingsDB.cpp
  stores/CTranslationDB.h
  stores/CTranslationDB.cpp
  stores/CPlayerInfoDB.h
  stores/CPlayerInfoDB.cpp
  stores/CLobbyListDB.h
  stores/CLobbyListDB.cpp
  stores/CHandHistoryDB.h
  stores/CHandHistoryDB.cpp
)
