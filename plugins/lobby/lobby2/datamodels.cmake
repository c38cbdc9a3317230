# kv_lobby_data_models(<sources var> <output dir> <table> ...): each member
# table (models/<Name>.model) becomes C<Name>DataModel.h/.cpp in the output
# directory at build time; the written sources are appended to the variable.
set(KV_LOBBY2_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "The second-generation lobby's sources")
function(kv_lobby_data_models sources_var out_dir)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  file(MAKE_DIRECTORY ${out_dir})
  set(generated ${${sources_var}})
  foreach(table IN LISTS ARGN)
    get_filename_component(table_abs ${table} ABSOLUTE)
    file(STRINGS ${table_abs} class_line REGEX "^class[ \t]+[A-Za-z0-9_]+")
    string(REGEX REPLACE "^class[ \t]+([A-Za-z0-9_]+).*" "\\1" name "${class_line}")
    set(header ${out_dir}/C${name}DataModel.h)
    set(source ${out_dir}/C${name}DataModel.cpp)
    add_custom_command(
      OUTPUT ${header} ${source}
      COMMAND ${Python3_EXECUTABLE} ${KV_LOBBY2_DIR}/gen_datamodel.py ${table_abs} ${out_dir}
      DEPENDS ${KV_LOBBY2_DIR}/gen_datamodel.py ${table_abs}
      COMMENT "Writing the data model C${name}DataModel"
      VERBATIM)
    list(APPEND generated ${header} ${source})
  endforeach()
  set(${sources_var} ${generated} PARENT_SCOPE)
endfunction()
