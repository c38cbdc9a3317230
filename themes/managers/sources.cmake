list(APPEND LUMETH_SOURCES
  managers/ChooseBySize.h
  managers/CCssManager.h
  managers/CCssManager.cpp
  managers/CUiManager.h
  managers/CUiManager.cpp
)
