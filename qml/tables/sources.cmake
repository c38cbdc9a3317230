list(APPEND DERVEL_SOURCES
  tables/CModelAbstractSortFilterTable.cpp
  tables/CModelAbstractSortFilterTable.h
  tables/CModelAbstractTable.cpp
  tables/CModelAbstractTable.h
  tables/CModelAbstractTableHeader.cpp
  tables/CModelAbstractTableHeader.h
  tables/CModelAbstractTableRow.cpp
  tables/CModelAbstractTableRow.h
  tables/TRowPlaces.h
)
