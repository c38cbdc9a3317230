list(APPEND ORVELLE_SOURCES
  players/CPlayerDataModel.h
  players/CPlayerDataModel.cpp
  players/CPlayerModel.h
  players/CPlayerModel.cpp
  players/CPlayerLists.h
  players/CPlayerLists.cpp
  players/CPlayerTaggingModel.h
  players/CPlayerTaggingModel.cpp
  players/PlayerInfo.h
  players/PlayerInfo.cpp
)
