# libFuzzer target of the settings-synchronisation answer.
kv_add_fuzzer(fuzz_settingssync SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_settingssync.cpp LIBS orvelle Qt5::Sql
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/seeds ${CMAKE_CURRENT_LIST_DIR}/corpus/fuzz_settingssync)
