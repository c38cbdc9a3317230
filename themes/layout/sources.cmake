list(APPEND LUMETH_SOURCES
  layout/CBaseData.h
  layout/CBaseData.cpp
  layout/CTextData.h
  layout/CTextData.cpp
  layout/CPixmapData.h
  layout/CPixmapData.cpp
  layout/CWidgetData.h
  layout/CWidgetData.cpp
  layout/CContainerData.h
  layout/CContainerData.cpp
  layout/CCustomViewData.h
  layout/CCustomViewData.cpp
)
if(KV_FUZZ OR KV_BUILD_TESTS)
  include(${CMAKE_CURRENT_LIST_DIR}/fuzz/fuzz.cmake)
endif()
