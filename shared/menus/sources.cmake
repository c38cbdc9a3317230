list(APPEND ORVELLE_SOURCES
  menus/MenuDefines.h
  menus/MenuWidgetParameter.h
  menus/MenuWidgetParameter.cpp
  menus/CAction.h
  menus/CAction.cpp
  menus/CMenu.h
  menus/CMenu.cpp
  menus/CMenuManager.h
  menus/CMenuManager.cpp
)
