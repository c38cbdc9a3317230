list(APPEND DERVEL_SOURCES
  preview/CModelPokerTablePreview.cpp
  preview/CModelPokerTablePreview.h
  preview/CModelPokerTablePreviewSeat.cpp
  preview/CModelPokerTablePreviewSeat.h
)
