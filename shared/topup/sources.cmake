list(APPEND ORVELLE_SOURCES
  topup/CAutoTopUpModel.h
  topup/CAutoTopUpModel.cpp
)
