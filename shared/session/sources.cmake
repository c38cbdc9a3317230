list(APPEND ORVELLE_SOURCES
  session/CUserInfoDataModel.h
  session/CUserInfoDataModel.cpp
  session/CUserInfo.h
  session/CUserInfo.cpp
  session/CCasinoTime.h
  session/CCasinoTime.cpp
  session/CSettingsSync.h
  session/CSettingsSync.cpp
)
