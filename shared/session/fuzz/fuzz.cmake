# libFuzzer target of the settings-synchronisation answer. orvelle itself is
# built with coverage feedback in this mode.
target_compile_options(orvelle PRIVATE -fsanitize=fuzzer-no-link)
kv_add_fuzzer(fuzz_settingssync SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_settingssync.cpp LIBS orvelle Qt5::Sql)
