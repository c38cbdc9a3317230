#include "CWaitingListPlayerItem.h"

#include "CPlayerModel.h"

CWaitingListPlayerItem::CWaitingListPlayerItem(uchar pos, const QString& name, GlobalDefines::MoneyType moneyType,
                                               quint32 moneyValue)
{
    SetPos(pos);
    SetName(name);
    SetMoneyType(moneyType);
    SetMoneyValue(moneyValue);
    if (!name.isEmpty()) {
        CPlayerModel* pPlayer = CPlayerModel::GetInstance(name);
        connect(pPlayer, &CPlayerDataModel::signal_NotesChanged, this, &CWaitingListPlayerItem::slot_NotesChanged);
        slot_NotesChanged(pPlayer->GetNotes());
        return;
    }
    slot_UpdateIcons();
}

CWaitingListPlayerItem::~CWaitingListPlayerItem() = default;

void CWaitingListPlayerItem::UpdateIcon()
{
    m_iIcon = (!GetNotes().isEmpty() && GetPos() < 10) ? int(GetPos()) : NoIcon;
}

void CWaitingListPlayerItem::slot_NotesChanged(QString notes)
{
    SetNotes(notes);
    slot_UpdateIcons();
}

void CWaitingListPlayerItem::slot_UpdateIcons()
{
    UpdateIcon();
    emit signal_ToolTipChanged(this);
}
