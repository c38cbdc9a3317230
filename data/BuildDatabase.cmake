# cmake -DSQLITE3=... -DOUTPUT=file.sqlite -DWORK=dir -DSOURCES="a.sql;b.sql" -P BuildDatabase.cmake
# Concatenates the sources in the given order and builds the database in
# the work folder first, so a failing source never leaves a half-built file behind.
get_filename_component(name "${OUTPUT}" NAME)
file(MAKE_DIRECTORY "${WORK}")
set(script "${WORK}/${name}.sql")
set(partial "${WORK}/${name}")
file(WRITE "${script}" "PRAGMA foreign_keys = ON;\nBEGIN;\n")
foreach(source IN LISTS SOURCES)
  file(READ "${source}" text)
  file(APPEND "${script}" "-- ${source}\n${text}\n")
endforeach()
file(APPEND "${script}" "COMMIT;\n")
file(REMOVE "${partial}")
execute_process(
  COMMAND "${SQLITE3}" -bail "${partial}"
  INPUT_FILE "${script}"
  RESULT_VARIABLE result
  ERROR_VARIABLE errors)
file(REMOVE "${script}")
if(NOT result EQUAL 0)
  file(REMOVE "${partial}")
  message(FATAL_ERROR "building ${OUTPUT} failed: ${errors}")
endif()
file(COPY_FILE "${partial}" "${OUTPUT}")
file(REMOVE "${partial}")
