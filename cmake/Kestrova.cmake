# Build helpers: one function per kind of target, so each deliverable's
# CMakeLists.txt stays a short list of sources.
#
# The build lays out a staging installation tree that mirrors the bundle's
# Contents folder, so the program and the tests run from the build tree:
#   Contents/Client            main, the shared libraries
#   Contents/Client/Plugins    the plug-ins
#   Contents/Resources         shipped databases, themes, common files
#   Contents/Frameworks        empty here
#   Contents/Tmp               writable data

set(KV_CONTENTS_DIR "${CMAKE_BINARY_DIR}/stage/Contents")
set(KV_CLIENT_DIR "${KV_CONTENTS_DIR}/Client")
set(KV_PLUGIN_DIR "${KV_CLIENT_DIR}/Plugins")
set(KV_RESOURCES_DIR "${KV_CONTENTS_DIR}/Resources")
set(KV_FRAMEWORKS_DIR "${KV_CONTENTS_DIR}/Frameworks")
set(KV_TMP_DIR "${KV_CONTENTS_DIR}/Tmp")
file(MAKE_DIRECTORY "${KV_CLIENT_DIR}" "${KV_PLUGIN_DIR}" "${KV_RESOURCES_DIR}"
     "${KV_FRAMEWORKS_DIR}" "${KV_TMP_DIR}")

set(KV_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# lld links the two hundred test programs in well under half the CPU time of
# the default linker (measured on a sanitizer build); scripts/setup installs
# it, and a machine without it links as before.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" KV_HAVE_LLD)
if(KV_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
  # Each test program carries its own copy of the static libraries' debug
  # information; compressed, a sanitizer build takes a fifth less disk.
  add_link_options(-Wl,--compress-debug-sections=zlib)
endif()

set(KV_SANITIZER_FLAGS "")
if(KV_SANITIZE)
  # vptr checks misfire on classes shared across dlopen()ed plug-ins.
  set(KV_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize=vptr
      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${KV_SANITIZER_FLAGS})
  add_link_options(${KV_SANITIZER_FLAGS})
  # Line tables are all a sanitizer report needs; without the variables'
  # debug information the build takes a sixth less compile time.
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_compile_options(-g1)
  endif()
endif()

# moc through cmake/kvmoc.in (see there): AUTOMOC runs it on about six
# hundred files, most of its time spent reading the C++ library's headers.
get_target_property(KV_MOC_REAL Qt5::moc IMPORTED_LOCATION)
get_target_property(_kv_qt_dirs Qt5::Core INTERFACE_INCLUDE_DIRECTORIES)
list(GET _kv_qt_dirs 0 KV_MOC_QT_ROOT)
string(REGEX REPLACE "/$" "" KV_MOC_QT_ROOT "${KV_MOC_QT_ROOT}")
list(JOIN CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES "|" KV_MOC_DROP)
configure_file("${CMAKE_CURRENT_LIST_DIR}/kvmoc.in" "${CMAKE_BINARY_DIR}/CMakeFiles/kvmoc/kvmoc" @ONLY)
file(COPY "${CMAKE_BINARY_DIR}/CMakeFiles/kvmoc/kvmoc" DESTINATION "${CMAKE_BINARY_DIR}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(KV_MOC "${CMAKE_BINARY_DIR}/kvmoc")

# kv_use_moc_wrapper(dir): every target below dir with AUTOMOC runs KV_MOC.
# Called once at the end of the top-level list file, when all targets exist.
function(kv_use_moc_wrapper dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE "${KV_MOC}")
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    kv_use_moc_wrapper("${subdir}")
  endforeach()
endfunction()

# Every shared library and plug-in links what it uses: a library that works
# only because the host loaded another first breaks in the next host that
# does not. The linker refuses undefined symbols in them; with clang's
# sanitizers (or libFuzzer's coverage) the runtime lives in the executable, so
# its symbols are undefined in every shared object by design, and a check
# after the link refuses the others instead.
set(KV_RUNTIME_IN_EXECUTABLE OFF)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND (KV_SANITIZE OR KV_FUZZ))
  set(KV_RUNTIME_IN_EXECUTABLE ON)
endif()
function(_kv_refuse_undefined target)
  if(KV_RUNTIME_IN_EXECUTABLE)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/cmake/checkundefined.py"
              "${CMAKE_NM}" "${CMAKE_READELF}" "$<TARGET_FILE:${target}>"
      VERBATIM)
  else()
    target_link_options(${target} PRIVATE "LINKER:--no-undefined")
  endif()
endfunction()

# Tests use the browser library's recording stand-in. It is a libkivane.so of
# its own, in a folder of its own, with the real one's name: the test program
# loads it first, and every library or plug-in that links the real one gets
# the stand-in in its place (the loader matches the name already loaded).
set(KV_KIVANE_RECORDER_DIR "${CMAKE_BINARY_DIR}/tests/kivanerecorder")
function(kv_use_kivane_recorder target)
  target_link_libraries(${target} PRIVATE kivanerecorder)
  # Kept on the link when the program calls none of it itself, and found
  # before the real one: a run path of our own, since CMake's would order two
  # folders that both hold a libkivane.so either way.
  target_link_options(${target} PRIVATE "LINKER:--no-as-needed")
  set(rpath "${KV_KIVANE_RECORDER_DIR}" "${KV_CLIENT_DIR}")
  get_target_property(own ${target} BUILD_RPATH)
  if(own)
    list(APPEND rpath ${own})
  endif()
  list(REMOVE_DUPLICATES rpath)
  set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "${rpath}")
endfunction()

function(_kv_common target)
  target_compile_options(${target} PRIVATE ${KV_WARNINGS})
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_BYTEARRAY QT_USE_QSTRINGBUILDER
                                               QT_DISABLE_DEPRECATED_BEFORE=0x050F00)
endfunction()

# Libraries and plug-ins compile their sources in batches: most of a source's
# time goes into parsing the same Qt headers, so a batch of eight costs about
# what three single sources do. A source's file-local helpers take names no
# other source of its library uses, so that any two sources can share a batch.
function(_kv_unity target)
  if(KV_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # Compiled resources all define the same file-local tables.
    foreach(source IN LISTS ARGN)
      if(source MATCHES "(^|/)qrc_[^/]*\\.cpp$")
        set_source_files_properties("${source}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
endfunction()

# A shared library's calls of its own functions bind inside it at link time:
# without, every one goes through a symbol lookup at load or first call (a
# few thousand in the libraries loaded before the login window). Inline and
# template functions (weak) stay shared across the process, so that the
# address of such a function is the same in every library.
# (lld has it; the check links with the linker the targets use.)
if(KV_HAVE_LLD)
  set(CMAKE_REQUIRED_FLAGS -fuse-ld=lld)
endif()
check_linker_flag(CXX "LINKER:-Bsymbolic-non-weak-functions" KV_HAVE_BSYMBOLIC_NONWEAK)
unset(CMAKE_REQUIRED_FLAGS)

# kv_add_shared_library(name SOURCES ... [LIBS ...])
function(kv_add_shared_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  _kv_common(${name})
  _kv_unity(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  _kv_refuse_undefined(${name})
  if(KV_HAVE_BSYMBOLIC_NONWEAK)
    target_link_options(${name} PRIVATE "LINKER:-Bsymbolic-non-weak-functions")
  endif()
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${KV_CLIENT_DIR}"
    RUNTIME_OUTPUT_DIRECTORY "${KV_CLIENT_DIR}"
    BUILD_RPATH "\$ORIGIN"
    INSTALL_RPATH "\$ORIGIN")
endfunction()

# kv_add_static_library(name SOURCES ... [LIBS ...]): the code of an
# executable or plug-in, linked by it and by its tests.
function(kv_add_static_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  _kv_common(${name})
  _kv_unity(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# kv_add_executable(name SOURCES ... [LIBS ...])
function(kv_add_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  _kv_common(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${KV_CLIENT_DIR}"
    BUILD_RPATH "\$ORIGIN"
    INSTALL_RPATH "\$ORIGIN")
endfunction()

# kv_add_plugin(name SOURCES ... [LIBS ...] [OUTPUT_DIR dir]): a module
# loaded with QPluginLoader; lands in Contents/Client/Plugins by default.
function(kv_add_plugin name)
  cmake_parse_arguments(ARG "" "OUTPUT_DIR" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_OUTPUT_DIR)
    set(ARG_OUTPUT_DIR "${KV_PLUGIN_DIR}")
  endif()
  add_library(${name} MODULE ${ARG_SOURCES})
  _kv_common(${name})
  _kv_unity(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  _kv_refuse_undefined(${name})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY "${ARG_OUTPUT_DIR}"
    BUILD_RPATH "\$ORIGIN/..;\$ORIGIN;${KV_CLIENT_DIR}"
    INSTALL_RPATH "\$ORIGIN/..")
endfunction()

# Tests lay out installation trees, stores and homes in temporary folders, a
# few hundred files per case: in memory that costs a fraction of the system
# time it takes on disk.
if(IS_DIRECTORY /dev/shm)
  set(KV_TEST_TMPDIR_DEFAULT /dev/shm)
else()
  set(KV_TEST_TMPDIR_DEFAULT "")
endif()
set(KV_TEST_TMPDIR "${KV_TEST_TMPDIR_DEFAULT}" CACHE PATH "Folder of the tests' temporary files (empty: the system's)")

# What every test program, and every client a test script starts, runs with:
# sanitizer reports that end the run, and sounds played into GStreamer's fake
# sink. The automatic sink tries the sound server, the cards and JACK for
# every sound: slow, loud on a developer's desk, and a JACK database left
# locked by a killed process hangs every later sound for good.
set(KV_TEST_BASE_ENV
  "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "QT_GSTREAMER_PLAYBIN_AUDIOSINK=fakesink")

# The flags of a target that builds or uses the tests' precompiled header
# (kvtestpch): ccache caches such a compile only without the header's time
# stamp and with these sloppiness settings (its manual's conditions for
# precompiled headers), else every test source compiles again on every build.
find_program(KV_ENV env)
function(kv_test_pch_flags target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
  if(CCACHE_PROGRAM AND KV_ENV)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "${KV_ENV};CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;${CCACHE_PROGRAM}")
  endif()
endfunction()

# _kv_test_moc(target sources...): moc for a test program without AUTOMOC.
# AUTOMOC costs each of two hundred test programs a scan of its sources and
# the compile of a mocs_compilation.cpp that is empty, since a test source
# includes its own moc output; one moc call per file that needs it does the
# same work. A program whose sources include a form header keeps AUTOMOC and
# AUTOUIC.
function(_kv_test_moc target)
  set(sources "")
  foreach(source IN LISTS ARGN)
    get_filename_component(path "${source}" ABSOLUTE)
    if(path MATCHES "\\.(cpp|h)$")
      # A source generated while building cannot be read now (or is read in
      # a state the build will replace): AUTOMOC reads it once it is made.
      get_source_file_property(generated "${path}" GENERATED)
      if(generated OR NOT EXISTS "${path}")
        return()
      endif()
      file(READ "${path}" text)
      if(text MATCHES "#include \"ui_")
        return()
      endif()
      list(APPEND sources "${path}")
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_testmoc")
  set(defines "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
  # Without the folder moc writes into: moc would follow the source's own
  # include of its output and list the output among its dependencies.
  set(includes "$<FILTER:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,EXCLUDE,_testmoc$>")
  file(GENERATE OUTPUT "${dir}/parameters"
       CONTENT "$<$<BOOL:${defines}>:-D$<JOIN:${defines},\n-D>\n>$<$<BOOL:${includes}>:-I$<JOIN:${includes},\n-I>\n>")
  set(outputs "")
  foreach(path IN LISTS sources)
    file(READ "${path}" text)
    get_filename_component(base "${path}" NAME_WE)
    set(out "")
    if(path MATCHES "\\.cpp$")
      if(text MATCHES "#include \"${base}\\.moc\"")
        set(out "${dir}/${base}.moc")
      elseif(text MATCHES "Q_OBJECT|Q_GADGET")
        message(FATAL_ERROR "${path}: a test source with a QObject includes its moc output (${base}.moc)")
      endif()
    elseif(text MATCHES "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
      set(out "${dir}/moc_${base}.cpp")
      target_sources(${target} PRIVATE "${out}")
    endif()
    if(out)
      add_custom_command(OUTPUT "${out}"
        COMMAND "${KV_MOC}" "@${dir}/parameters" --output-dep-file --dep-file-path "${out}.d" -o "${out}" "${path}"
        DEPENDS "${path}" "${dir}/parameters" Qt5::moc
        DEPFILE "${out}.d"
        COMMENT "moc ${base}"
        VERBATIM)
      list(APPEND outputs "${out}")
    endif()
  endforeach()
  target_sources(${target} PRIVATE ${outputs})
  target_include_directories(${target} PRIVATE "${dir}")
endfunction()

# kv_add_test(name SOURCES ... [LIBS ...] [TIMEOUT s] [ENV ...] [XVFB] [SHARDS n]
#             [COST c]): a Qt Test executable registered with CTest and run
# headless; with XVFB its windows are real ones on a virtual X screen
# (xvfb-run). With SHARDS the program runs as n tests name_1 ... name_n, each
# taking every n-th row (its init() calls KV_SKIP_OTHER_SHARDS()). COST (in
# seconds, roughly) starts the long tests first on a fresh build, before
# CTest has timings of its own, so that a parallel run ends without a tail.
function(kv_add_test name)
  cmake_parse_arguments(ARG "XVFB" "TIMEOUT;SHARDS;COST" "SOURCES;LIBS;ENV" ${ARGN})
  # A ceiling for a hung test, far above what any test takes on a busy
  # two-core machine: no test waits on the clock, so a slow one only ends later.
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  _kv_common(${name})
  _kv_test_moc(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE kvtestsupport Qt5::Test ${ARG_LIBS})
  # The real browser library's own tests link it; every other test runs on
  # the recording stand-in.
  if(NOT "kivane" IN_LIST ARG_LIBS)
    kv_use_kivane_recorder(${name})
  endif()
  target_precompile_headers(${name} REUSE_FROM kvtestpch)
  kv_test_pch_flags(${name})
  # A test program is never loaded at a random address on purpose; linked at a
  # fixed one it needs no relocation table, about a fifth of its size.
  target_link_options(${name} PRIVATE -no-pie)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests" KV_TEST ON)
  set(platform offscreen)
  set(command $<TARGET_FILE:${name}>)
  if(ARG_XVFB)
    find_program(KV_XVFB_RUN xvfb-run REQUIRED)
    set(command ${KV_XVFB_RUN} -a -s "-screen 0 1280x800x24" $<TARGET_FILE:${name}>)
    set(platform xcb)
  endif()
  # Qt Test ends a test function after five minutes of its own; a hung one
  # reports itself just before CTest would kill the program silently.
  math(EXPR function_timeout "${ARG_TIMEOUT} * 950")
  set(environment "QT_QPA_PLATFORM=${platform};QT_QUICK_BACKEND=software;QTWEBENGINE_DISABLE_SANDBOX=1;${KV_TEST_BASE_ENV};KV_CONTENTS_DIR=${KV_CONTENTS_DIR};QTEST_FUNCTION_TIMEOUT=${function_timeout}")
  if(KV_TEST_TMPDIR)
    list(APPEND environment "TMPDIR=${KV_TEST_TMPDIR}")
  endif()
  list(APPEND environment ${ARG_ENV})
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  if(ARG_SHARDS)
    foreach(shard RANGE 1 ${ARG_SHARDS})
      add_test(NAME ${name}_${shard} COMMAND ${command})
      set_tests_properties(${name}_${shard} PROPERTIES TIMEOUT ${ARG_TIMEOUT} COST ${ARG_COST}
        ENVIRONMENT "${environment};KV_TEST_SHARD=${shard}/${ARG_SHARDS}")
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${command})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} COST ${ARG_COST} ENVIRONMENT "${environment}")
  endif()
endfunction()

# kv_add_benchmark(name SOURCES ... [LIBS ...]): Google Benchmark programs,
# built on request and never run as tests.
function(kv_add_benchmark name)
  if(NOT KV_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  _kv_common(${name})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_LIBS})
  if("kivanerecorder" IN_LIST ARG_LIBS)
    kv_use_kivane_recorder(${name})
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/benchmarks")
endfunction()

# kv_add_fuzzer(name SOURCES ... [LIBS ...] [INCLUDES ...] [DEFINES ...] [TESTS]
#               [CORPUS dir ...]): one
# libFuzzer entry point built two ways. With KV_FUZZ (clang) it is a libFuzzer
# target in the build's fuzz folder, run by scripts/fuzz. With KV_BUILD_TESTS
# the same sources with a plain main (testsupport/fuzz/FuzzReplay.cpp) are the
# test name_replay, which feeds the entry point every file of the CORPUS
# folders once: the targets always build, and a reader broken by a change
# shows in the tests in seconds. With TESTS it runs in the tests'
# installation and links the targets' shared support (application, record
# framing, failures).
function(kv_add_fuzzer name)
  cmake_parse_arguments(ARG "TESTS" "" "SOURCES;LIBS;INCLUDES;DEFINES;CORPUS" ${ARGN})
  set(corpus "")
  foreach(dir IN LISTS ARG_CORPUS)
    get_filename_component(dir "${dir}" ABSOLUTE)
    list(APPEND corpus "${dir}")
  endforeach()
  set_property(GLOBAL PROPERTY KV_FUZZ_CORPUS_${name} "${corpus}")
  if(KV_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      message(FATAL_ERROR "KV_FUZZ needs clang (libFuzzer)")
    endif()
    if(ARG_TESTS AND NOT KV_BUILD_TESTS)
      message(FATAL_ERROR "KV_FUZZ needs KV_BUILD_TESTS: ${name} runs in the tests' installation")
    endif()
    add_executable(${name} ${ARG_SOURCES})
    _kv_fuzz_common(${name} "${ARG_TESTS}" "${ARG_INCLUDES}" "${ARG_DEFINES}" ${ARG_LIBS})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
  endif()
  if(KV_BUILD_TESTS)
    add_executable(${name}_replay ${ARG_SOURCES})
    _kv_fuzz_common(${name}_replay "${ARG_TESTS}" "${ARG_INCLUDES}" "${ARG_DEFINES}" ${ARG_LIBS})
    target_link_libraries(${name}_replay PRIVATE kvfuzzreplay)
    set_target_properties(${name}_replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    kv_add_fuzz_replay(${name}_replay TARGET ${name})
  endif()
endfunction()

function(_kv_fuzz_common target tests includes defines)
  _kv_common(${target})
  target_link_libraries(${target} PRIVATE ${ARGN})
  # The reader targets' own helpers (FuzzReaders.h) need no library.
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/testsupport/fuzz ${includes})
  target_compile_definitions(${target} PRIVATE ${defines})
  if(tests)
    # Like a test: the browser library's recording stand-in, no page opens.
    target_link_libraries(${target} PRIVATE kvfuzzsupport)
    kv_use_kivane_recorder(${target})
    set_target_properties(${target} PROPERTIES KV_TEST ON)
  endif()
endfunction()

# kv_add_fuzz_replay(test TARGET name [CORPUS dir ...] [ENV ...]): the test
# that replays the corpus of fuzz target name (its own CORPUS folders unless
# others are given) through name_replay, in the environment of the tests plus
# ENV; for a second mode of one target (the table chain's scene).
function(kv_add_fuzz_replay test)
  if(NOT KV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "TARGET" "CORPUS;ENV" ${ARGN})
  set(corpus "")
  foreach(dir IN LISTS ARG_CORPUS)
    get_filename_component(dir "${dir}" ABSOLUTE)
    list(APPEND corpus "${dir}")
  endforeach()
  if(NOT corpus)
    get_property(corpus GLOBAL PROPERTY KV_FUZZ_CORPUS_${ARG_TARGET})
  endif()
  if(NOT corpus)
    message(FATAL_ERROR "${test}: fuzz target ${ARG_TARGET} has no corpus to replay")
  endif()
  add_test(NAME ${test} COMMAND $<TARGET_FILE:${ARG_TARGET}_replay> ${corpus})
  set(environment "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;QTWEBENGINE_DISABLE_SANDBOX=1;${KV_TEST_BASE_ENV};KV_CONTENTS_DIR=${KV_CONTENTS_DIR}")
  if(KV_TEST_TMPDIR)
    list(APPEND environment "TMPDIR=${KV_TEST_TMPDIR}")
  endif()
  list(APPEND environment ${ARG_ENV})
  set_tests_properties(${test} PROPERTIES TIMEOUT 300 LABELS fuzz ENVIRONMENT "${environment}")
endfunction()

# The runtime folder of the Qt programs the build runs (the picture renderer
# starts a QGuiApplication, which says at every run that the user's shell has
# none): the build tree's own, private as Qt wants it.
set(KV_BUILD_RUNTIME_DIR "${CMAKE_BINARY_DIR}/runtime")
file(MAKE_DIRECTORY "${KV_BUILD_RUNTIME_DIR}")
file(CHMOD "${KV_BUILD_RUNTIME_DIR}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# kv_render_svgs(outputs_var source png [source png ...]): renders each SVG
# drawing to its PNG, one run of the renderer per output folder (a run starts a
# sanitizer build of a Qt program, which costs far more than a drawing), and
# appends the pictures to outputs_var. Call it once per folder of the build.
function(kv_render_svgs outputs_var)
  set(pairs ${ARGN})
  list(LENGTH pairs count)
  set(folders "")
  set(all "")
  set(i 0)
  while(i LESS count)
    list(GET pairs ${i} source)
    math(EXPR i "${i} + 1")
    list(GET pairs ${i} png)
    math(EXPR i "${i} + 1")
    get_filename_component(folder "${png}" DIRECTORY)
    string(MD5 key "${folder}")
    if(NOT DEFINED _kv_svg_args_${key})
      list(APPEND folders "${folder}")
    endif()
    list(APPEND _kv_svg_args_${key} "${source}" "${png}")
    list(APPEND _kv_svg_sources_${key} "${source}")
    list(APPEND _kv_svg_pngs_${key} "${png}")
    list(APPEND all "${png}")
  endwhile()
  foreach(folder IN LISTS folders)
    string(MD5 key "${folder}")
    file(RELATIVE_PATH shown "${CMAKE_BINARY_DIR}" "${folder}")
    add_custom_command(
      OUTPUT ${_kv_svg_pngs_${key}}
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen
              XDG_RUNTIME_DIR=${KV_BUILD_RUNTIME_DIR} $<TARGET_FILE:kvsvgtopng> ${_kv_svg_args_${key}}
      DEPENDS ${_kv_svg_sources_${key}} kvsvgtopng
      COMMENT "Rendering the pictures of ${shown}"
      VERBATIM)
  endforeach()
  set(${outputs_var} ${${outputs_var}} ${all} PARENT_SCOPE)
endfunction()

# kv_add_svg_icons(target NAME name SVGS ...): renders each SVG drawing to
# res/icon/<drawing>.png and compiles the pictures into target as the Qt
# resource `name` (Q_INIT_RESOURCE(name) in a static library).
function(kv_add_svg_icons target)
  # BASE: a folder the drawings lie below; their sub-folders are kept under
  # res/icon/ (BASE/beam/beam.svg becomes res/icon/beam/beam.png).
  cmake_parse_arguments(ARG "" "NAME;BASE" "SVGS" ${ARGN})
  set(root "${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}")
  set(pngs "")
  set(pairs "")
  set(entries "")
  foreach(svg IN LISTS ARG_SVGS)
    get_filename_component(source "${svg}" ABSOLUTE)
    get_filename_component(base "${svg}" NAME_WE)
    set(sub "")
    if(ARG_BASE)
      get_filename_component(base_dir "${ARG_BASE}" ABSOLUTE)
      get_filename_component(source_dir "${source}" DIRECTORY)
      file(RELATIVE_PATH sub "${base_dir}" "${source_dir}")
      if(sub)
        set(sub "${sub}/")
      endif()
    endif()
    list(APPEND pairs "${source}" "${root}/res/icon/${sub}${base}.png")
    string(APPEND entries "    <file>res/icon/${sub}${base}.png</file>\n")
  endforeach()
  kv_render_svgs(pngs ${pairs})
  set(qrc "${root}/${ARG_NAME}.qrc")
  file(WRITE "${qrc}.in" "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n${entries}  </qresource>\n</RCC>\n")
  configure_file("${qrc}.in" "${qrc}" COPYONLY)
  set(cpp "${CMAKE_CURRENT_BINARY_DIR}/qrc_${ARG_NAME}.cpp")
  add_custom_command(
    OUTPUT "${cpp}"
    COMMAND Qt5::rcc --name ${ARG_NAME} --output "${cpp}" "${qrc}"
    DEPENDS "${qrc}" ${pngs}
    COMMENT "Compiling the resource ${ARG_NAME}"
    VERBATIM)
  set_source_files_properties("${cpp}" PROPERTIES GENERATED TRUE SKIP_AUTOGEN TRUE SKIP_UNITY_BUILD_INCLUSION ON)
  target_sources(${target} PRIVATE "${cpp}")
endfunction()
