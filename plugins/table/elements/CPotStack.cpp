/*
 * Shows one pot as a heap of chips with its amount as text and tool tip. The layout counts from
 * one, so index 0 uses pot1.chips and pot1.value. Item updates, resizing and theme changes read
 * the amount from the model again and so replace a value passed to SetPot.
 */
#include "CPotStack.h"

#include "CChips.h"
#include "CGameModel.h"
#include "GlobalsMoney.h"
#include "TableElementHelpers.h"

CPotStack::CPotStack(QObject* parent, CTableCustomView* view, unsigned char index)
    : CTableElement(parent, view), m_ucIndex(index)
{
    const QString place = QStringLiteral("pot") + QString::number(int(index) + 1);
    m_Chips.Init(view, place + QStringLiteral(".chips"));
    m_Value.Init(view, place + QStringLiteral(".value"));
    connect(CChips::GetInstance(), &CChips::signal_ThemeChanged, this, &CPotStack::slot_ChipThemeChanged);
}

void CPotStack::SetPot(unsigned int amount)
{
    CGameModel* model = GetGameModel();
    // Non-zero only with a model, which is what allows *model to be used below.
    const quint32 shown = model ? amount : 0;
    TableElementHelpers::SetHeapPicture(m_Chips, GetView(), model, shown);
    const QString text =
        shown ? Globals::MoneyToString(TableElementHelpers::ChipMoneyType(*model), shown, true) : QString();
    m_Value.SetText(text);
    m_Chips.setToolTip(text);
}

void CPotStack::UpdatePot()
{
    CGameModel* model = GetGameModel();
    SetPot(model ? model->GetPot(m_ucIndex) : 0);
}

void CPotStack::UpdateItem()
{
    UpdatePot();
}

void CPotStack::Resized()
{
    UpdatePot();
}

void CPotStack::slot_ChipThemeChanged()
{
    UpdatePot();
}
