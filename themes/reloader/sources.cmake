list(APPEND LUMETH_SOURCES
  reloader/CThemeReloader.h
  reloader/CThemeReloader.cpp
)
