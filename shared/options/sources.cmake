list(APPEND ORVELLE_SOURCES
  options/COptionsPage.h
  options/COptionsPage.cpp
  options/COptionsDialogManager.h
  options/COptionsDialogManager.cpp
)
