list(APPEND LUMETH_SOURCES
  assets/CDealer.h
  assets/CDealer.cpp
  assets/CChips.h
  assets/CChips.cpp
)
list(APPEND LUMETH_SOURCES
  assets/CCards.h
  assets/CCards.cpp
)
