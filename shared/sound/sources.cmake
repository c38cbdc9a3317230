list(APPEND ORVELLE_SOURCES
  sound/CSoundBackEnd.h
  sound/SoundBackEnd.h
  sound/SoundBackEnd.cpp
  sound/CSoundPlayer.h
  sound/CSoundPlayer.cpp
  sound/CSoundManager.h
  sound/CSoundManager.cpp
  sound/SoundWarnings.h
  sound/SoundWarnings.cpp
)
