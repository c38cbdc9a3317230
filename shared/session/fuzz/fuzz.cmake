# libFuzzer target of the settings-synchronisation answer: clang only, never
# run in CI. orvelle itself is built with coverage feedback in this mode.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "KV_FUZZ needs clang (libFuzzer)")
endif()

target_compile_options(orvelle PRIVATE -fsanitize=fuzzer-no-link)
add_executable(fuzz_settingssync ${CMAKE_CURRENT_LIST_DIR}/fuzz_settingssync.cpp)
target_compile_options(fuzz_settingssync PRIVATE ${KV_WARNINGS} -fsanitize=fuzzer)
target_link_options(fuzz_settingssync PRIVATE -fsanitize=fuzzer)
target_link_libraries(fuzz_settingssync PRIVATE orvelle Qt5::Sql)
set_target_properties(fuzz_settingssync PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
