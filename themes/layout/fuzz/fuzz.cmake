# libFuzzer target of the theme file readers. The readers are compiled into
# the target itself, so they get the coverage feedback without touching the
# library's flags.

set(_kv_themes_dir ${CMAKE_CURRENT_LIST_DIR}/../..)
set(_kv_helpers_dir ${CMAKE_SOURCE_DIR}/shared/helpers)
kv_add_fuzzer(fuzz_themefiles SOURCES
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
  ${_kv_themes_dir}/builders/CFormTree.cpp
  ${_kv_themes_dir}/builders/CCustomViewBuilder.cpp
  ${_kv_themes_dir}/caches/CPixmapCache.cpp
  ${_kv_themes_dir}/caches/CSvgRendererCache.cpp
  ${_kv_themes_dir}/containers/CThemeContainer.h
  ${_kv_themes_dir}/containers/CThemeContainer.cpp
  ${_kv_themes_dir}/containers/CThemeContainerElement.h
  ${_kv_themes_dir}/containers/CThemeContainerElement.cpp
  ${_kv_themes_dir}/reloader/CThemeReloader.h
  ${_kv_themes_dir}/reloader/CThemeReloader.cpp
  LIBS orvelle Qt5::Widgets Qt5::Xml Qt5::Svg Qt5::UiTools)
target_compile_definitions(fuzz_themefiles PRIVATE LUMETH_LIBRARY)
target_include_directories(fuzz_themefiles PRIVATE ${_kv_themes_dir} ${_kv_themes_dir}/style ${_kv_themes_dir}/layout
  ${_kv_themes_dir}/builders ${_kv_themes_dir}/caches ${_kv_themes_dir}/containers
  ${_kv_themes_dir}/reloader ${_kv_themes_dir}/managers)
