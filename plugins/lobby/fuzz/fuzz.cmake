# libFuzzer target of the lobby's server packets: clang only, never run in CI.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "KV_FUZZ needs clang (libFuzzer)")
endif()

target_compile_options(salvixlib PRIVATE -fsanitize=fuzzer-no-link)
add_executable(fuzz_lobbypackets ${CMAKE_CURRENT_LIST_DIR}/fuzz_lobbypackets.cpp)
target_compile_options(fuzz_lobbypackets PRIVATE ${KV_WARNINGS} -fsanitize=fuzzer)
target_link_options(fuzz_lobbypackets PRIVATE -fsanitize=fuzzer)
target_link_libraries(fuzz_lobbypackets PRIVATE salvixlib kivane)
set_target_properties(fuzz_lobbypackets PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
