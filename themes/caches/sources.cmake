list(APPEND LUMETH_SOURCES
  caches/CSvgRendererCache.h
  caches/CSvgRendererCache.cpp
  caches/CPixmapCache.h
  caches/CPixmapCache.cpp
)
