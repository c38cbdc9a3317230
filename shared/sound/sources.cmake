list(APPEND ORVELLE_SOURCES
  sound/CSoundPlayer.h
  sound/CSoundPlayer.cpp
  sound/CSoundManager.h
  sound/CSoundManager.cpp
  sound/SoundWarnings.h
  sound/SoundWarnings.cpp
)
