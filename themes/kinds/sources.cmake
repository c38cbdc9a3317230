list(APPEND LUMETH_SOURCES
  kinds/CThemeKind.h
  kinds/Themes.cpp
  kinds/Themes.h
)
