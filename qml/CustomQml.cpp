/*
 * Makes C++ model classes available to QML through one template that fixes the module name and
 * version, so a page reaches them all with a single import. Registration holds for the whole
 * process and must come before a page that uses these types is loaded, or the page fails to load.
 */
#include "CustomQml.h"

#include "CModelAbstractSortFilterTable.h"
#include "CModelAbstractTable.h"
#include "CModelAbstractTableHeader.h"
#include "CModelAbstractTableRow.h"
#include "CModelModels.h"
#include "CModelPokerTablePreview.h"
#include "CModelPokerTablePreviewSeat.h"

#include <QtQml>

namespace {
template <typename T>
void Register(const char* name)
{
    // QML creates the objects itself, so T needs a default constructor. The string is the name
    // pages write: renaming the class leaves them working, changing the string does not.
    qmlRegisterType<T>("CppModels", 1, 0, name);
}
} // namespace

void CustomQml::RegisterTypes()
{
    // Always in this order.
    Register<CModelLineEdit>("CModelLineEdit");
    Register<CModelPushButton>("CModelPushButton");
    Register<CModelCheckBox>("CModelCheckBox");
    Register<CModelRadioButton>("CModelRadioButton");
    Register<CModelGroupBox>("CModelGroupBox");
    Register<CModelProgressBar>("CModelProgressBar");
    Register<CModelSwitch>("CModelSwitch");
    Register<CModelFrame>("CModelFrame");
    Register<CModelComboBox>("CModelComboBox");
    Register<CModelList>("CModelList");
    Register<CModelSlider>("CModelSlider");
    Register<CModelLabel>("CModelLabel");
    Register<CModelTabBar>("CModelTabBar");
    Register<CModelImage>("CModelImage");
    Register<CModelWebView>("CModelWebView");
    Register<CModelRangeSlider>("CModelRangeSlider");
    Register<CModelValueItem>("CModelValueItem");
    Register<CModelPokerTablePreview>("CModelPokerTablePreview");
    Register<CModelPokerTablePreviewSeat>("CModelPokerTablePreviewSeat");
    Register<CModelAbstractTable>("CModelAbstractTable");
    Register<CModelAbstractTableRow>("CModelAbstractTableRow");
    Register<CModelAbstractTableHeader>("CModelAbstractTableHeader");
    Register<CModelAbstractSortFilterTable>("CModelAbstractSortFilterTable");
}
