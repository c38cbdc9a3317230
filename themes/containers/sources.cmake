list(APPEND LUMETH_SOURCES
  containers/CThemeContainerElement.h
  containers/CThemeContainerElement.cpp
  containers/CThemeContainer.h
  containers/CThemeContainer.cpp
)
