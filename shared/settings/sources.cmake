find_package(Python3 REQUIRED COMPONENTS Interpreter)
# CSettingsBase is expanded from the catalogue at build time.
set(_settings_gen_dir ${CMAKE_CURRENT_BINARY_DIR}/generated/settings)
file(MAKE_DIRECTORY ${_settings_gen_dir})
add_custom_command(
  OUTPUT ${_settings_gen_dir}/CSettingsBase.h ${_settings_gen_dir}/CSettingsBaseCatalogue.cpp
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/settings/gen_settings.py
          ${CMAKE_CURRENT_SOURCE_DIR}/settings/settings_catalogue.txt
          ${CMAKE_CURRENT_SOURCE_DIR}/settings/CSettingsBase.h.in
          ${_settings_gen_dir}/CSettingsBase.h
          ${_settings_gen_dir}/CSettingsBaseCatalogue.cpp
  DEPENDS settings/gen_settings.py settings/settings_catalogue.txt settings/CSettingsBase.h.in
  COMMENT "Expanding the settings catalogue"
  VERBATIM)

list(APPEND ORVELLE_SOURCES
  ${_settings_gen_dir}/CSettingsBase.h
  ${_settings_gen_dir}/CSettingsBaseCatalogue.cpp
  settings/CSettingsBase.cpp
  settings/CSettings.h
  settings/CSettings.cpp
  settings/CSecretStore.h
  settings/CSecretStore.cpp
  settings/TableView.h
  settings/TableView.cpp
)
