list(APPEND CORELIB_SOURCES
  designer/CConnectionDesignerPage.h
  designer/CConnectionDesignerPage.cpp
  designer/CDesignerEndpoint.h
  designer/CDesignerEndpoint.cpp
  designer/CDesignerWindow.h
  designer/CDesignerWindow.cpp
  designer/CManInTheMiddleDesignerPage.h
  designer/CManInTheMiddleDesignerPage.cpp
  designer/CThemePreview.h
  designer/CThemePreview.cpp
  designer/CThemePreviewContainer.h
  designer/CThemePreviewContainer.cpp
  designer/CThemesDesignerPage.h
  designer/CThemesDesignerPage.cpp
  designer/CUpdateDialog.h
  designer/CUpdateDialog.cpp
  designer/W_ConnectionDesignerPage.ui
  designer/W_Dialog.ui
  designer/W_ManInTheMiddleDesignerPage.ui
  designer/W_ThemesDesignerPage.ui
  designer/designer.qrc
)
list(APPEND CORELIB_INCLUDE_DIRS ${CMAKE_CURRENT_LIST_DIR})
