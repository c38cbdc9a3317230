list(APPEND CORELIB_SOURCES
  dialogs/CoreRequests.h
  dialogs/CoreRequests.cpp
  dialogs/CoreResources.h
  dialogs/CoreResources.cpp
  dialogs/CFormWidgets.h
  dialogs/CFormWidgets.cpp
  dialogs/DialogTexts.h
  dialogs/PasswordHash.h
  dialogs/PasswordHash.cpp
  dialogs/coredialogs.qrc
  dialogs/login/CLoginDialogController.h
  dialogs/login/CLoginDialogController.cpp
  dialogs/login/CLoginDialogViewController.h
  dialogs/login/CLoginDialogViewController.cpp
  dialogs/network/CNetworkDialogController.h
  dialogs/network/CNetworkDialogController.cpp
  dialogs/network/CNetworkDialogViewController.h
  dialogs/network/CNetworkDialogViewController.cpp
  dialogs/network/NetworkDialogHost.h
  dialogs/network/NetworkDialogHost.cpp
)
list(APPEND CORELIB_INCLUDE_DIRS
  ${CMAKE_CURRENT_LIST_DIR}
  ${CMAKE_CURRENT_LIST_DIR}/login
  ${CMAKE_CURRENT_LIST_DIR}/network
)
