# libFuzzer target of the theme file readers: clang only, never run in CI.
# The readers are compiled into the target itself, so they get the coverage
# feedback without touching the library's flags.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "KV_FUZZ needs clang (libFuzzer)")
endif()

set(_kv_themes_dir ${CMAKE_CURRENT_LIST_DIR}/../..)
set(_kv_helpers_dir ${CMAKE_SOURCE_DIR}/shared/helpers)
add_executable(fuzz_themefiles
  ${CMAKE_CURRENT_LIST_DIR}/fuzz_themefiles.cpp
  ${_kv_helpers_dir}/CThemeFileReader.cpp
  ${_kv_helpers_dir}/GlobalsStyle.cpp
  ${_kv_themes_dir}/style/CCssStyle.h
  ${_kv_themes_dir}/style/CCssStyle.cpp
  ${_kv_themes_dir}/layout/CBaseData.cpp
  ${_kv_themes_dir}/layout/CTextData.cpp
  ${_kv_themes_dir}/layout/CPixmapData.cpp
  ${_kv_themes_dir}/layout/CWidgetData.cpp
  ${_kv_themes_dir}/layout/CContainerData.cpp
  ${_kv_themes_dir}/layout/CCustomViewData.h
  ${_kv_themes_dir}/layout/CCustomViewData.cpp
  ${_kv_themes_dir}/builders/CThemeBuilder.cpp
  ${_kv_themes_dir}/builders/CCssBuilder.cpp
  ${_kv_themes_dir}/builders/CUiBuilder.cpp
  ${_kv_themes_dir}/builders/CCustomViewBuilder.cpp
  ${_kv_themes_dir}/caches/CPixmapCache.cpp
  ${_kv_themes_dir}/caches/CSvgRendererCache.cpp
  ${_kv_themes_dir}/containers/CThemeContainer.h
  ${_kv_themes_dir}/containers/CThemeContainer.cpp
  ${_kv_themes_dir}/containers/CThemeContainerElement.h
  ${_kv_themes_dir}/containers/CThemeContainerElement.cpp)
target_compile_definitions(fuzz_themefiles PRIVATE LUMETH_LIBRARY)
target_compile_options(fuzz_themefiles PRIVATE ${KV_WARNINGS} -fsanitize=fuzzer)
target_link_options(fuzz_themefiles PRIVATE -fsanitize=fuzzer)
target_include_directories(fuzz_themefiles PRIVATE ${_kv_themes_dir} ${_kv_themes_dir}/style ${_kv_themes_dir}/layout
  ${_kv_themes_dir}/builders ${_kv_themes_dir}/caches ${_kv_themes_dir}/containers)
target_link_libraries(fuzz_themefiles PRIVATE orvelle Qt5::Widgets Qt5::Xml Qt5::Svg Qt5::UiTools)
set_target_properties(fuzz_themefiles PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
