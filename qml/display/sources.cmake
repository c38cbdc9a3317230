list(APPEND DERVEL_SOURCES
  display/CQMLDisplay.cpp
  display/CQMLDisplay.h
)
