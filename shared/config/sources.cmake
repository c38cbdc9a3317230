# The configuration. config_catalogue.csv is the one list of its values; the
# class header (properties, getters, members) and the defaults and key table
# of the .cpp are generated from it, since moc cannot expand macros.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(KV_CONFIG_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(KV_CONFIG_GENERATED_DIR "${CMAKE_CURRENT_BINARY_DIR}/config")
file(MAKE_DIRECTORY "${KV_CONFIG_GENERATED_DIR}")
add_custom_command(
  OUTPUT "${KV_CONFIG_GENERATED_DIR}/CConfigBase.h" "${KV_CONFIG_GENERATED_DIR}/ConfigCatalogue.inc"
  COMMAND "${Python3_EXECUTABLE}" "${KV_CONFIG_SOURCE_DIR}/generate_config.py"
          --catalogue "${KV_CONFIG_SOURCE_DIR}/config_catalogue.csv"
          --template "${KV_CONFIG_SOURCE_DIR}/CConfigBase.h.in"
          --header "${KV_CONFIG_GENERATED_DIR}/CConfigBase.h"
          --table "${KV_CONFIG_GENERATED_DIR}/ConfigCatalogue.inc"
  DEPENDS "${KV_CONFIG_SOURCE_DIR}/generate_config.py"
          "${KV_CONFIG_SOURCE_DIR}/config_catalogue.csv"
          "${KV_CONFIG_SOURCE_DIR}/CConfigBase.h.in"
  COMMENT "Generating the configuration class from its catalogue"
  VERBATIM)

list(APPEND ORVELLE_SOURCES
  "${KV_CONFIG_GENERATED_DIR}/CConfigBase.h"
  "${KV_CONFIG_GENERATED_DIR}/ConfigCatalogue.inc"
  config/CConfigBase.cpp
  config/CConfig.h
  config/CConfig.cpp
)
