list(APPEND CORELIB_SOURCES
  dialogs/options/COptionsDialog.h
  dialogs/options/COptionsDialog.cpp
  dialogs/options/COptionsDialogController.h
  dialogs/options/COptionsDialogController.cpp
  dialogs/options/COptionsDialogViewController.h
  dialogs/options/COptionsDialogViewController.cpp
  dialogs/options/CGeneralOptionsPage.h
  dialogs/options/CGeneralOptionsPage.cpp
  dialogs/options/CGeneralOptionsDialogController.h
  dialogs/options/CGeneralOptionsDialogController.cpp
  dialogs/options/CGeneralOptionsDialogViewController.h
  dialogs/options/CGeneralOptionsDialogViewController.cpp
  dialogs/options/CSoundOptionsPage.h
  dialogs/options/CSoundOptionsPage.cpp
  dialogs/options/CSoundOptionsDialogController.h
  dialogs/options/CSoundOptionsDialogController.cpp
  dialogs/options/CSoundOptionsDialogViewController.h
  dialogs/options/CSoundOptionsDialogViewController.cpp
)
list(APPEND CORELIB_INCLUDE_DIRS ${CMAKE_CURRENT_LIST_DIR})
set(CORELIB_OPTIONS_ICONS
  ${CMAKE_CURRENT_SOURCE_DIR}/res/icon/options_category_general.svg
  ${CMAKE_CURRENT_SOURCE_DIR}/res/icon/options_page_general.svg
  ${CMAKE_CURRENT_SOURCE_DIR}/res/icon/options_page_sound.svg
)
