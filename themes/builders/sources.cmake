list(APPEND LUMETH_SOURCES
  builders/CThemeBuilder.h
  builders/CThemeBuilder.cpp
  builders/CCssBuilder.h
  builders/CCssBuilder.cpp
  builders/CUiBuilder.h
  builders/CUiBuilder.cpp
  builders/CFormTree.h
  builders/CFormTree.cpp
  builders/CCustomViewBuilder.h
  builders/CCustomViewBuilder.cpp
)
