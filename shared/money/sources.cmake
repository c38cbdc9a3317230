list(APPEND ORVELLE_SOURCES
  money/CMoneySpinnerDataModel.h
  money/CMoneySpinnerDataModel.cpp
  money/CMoneySpinner.h
  money/CMoneySpinner.cpp
  money/CPacedMoneySpinner.h
  money/CPacedMoneySpinner.cpp
  money/CMoneySpinnerWidget.h
  money/CMoneySpinnerWidget.cpp
  money/W_MoneySpinner.ui
)
