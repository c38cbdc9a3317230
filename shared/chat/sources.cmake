list(APPEND ORVELLE_SOURCES
  chat/CChatModel.h
  chat/CChatModel.cpp
)
