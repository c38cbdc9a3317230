/*
 * Ties a list entry to the notes on its player. The constructor follows an existing player model
 * at once or waits until one with the same nickname is made; after that, changed notes pass
 * through slot_NotesChanged to the icon and on to signal_ToolTipChanged.
 */
#include "CWaitingListPlayerItem.h"

#include "CPlayerModel.h"

CWaitingListPlayerItem::CWaitingListPlayerItem(uchar pos, const QString& name, GlobalDefines::MoneyType moneyType,
                                               quint32 moneyValue)
{
    SetPos(pos);
    SetName(name);
    SetMoneyType(moneyType);
    SetMoneyValue(moneyValue);
    // An empty name marks a free seat, which has no player to follow.
    if (name.isEmpty()) {
        slot_UpdateIcons();
        return;
    }
    // A nickname without a model has no notes. Making one for every name a
    // player list shows would keep a model per nickname ever browsed.
    if (CPlayerModel::IsExisting(name)) {
        FollowModel(CPlayerModel::GetInstance(name));
        return;
    }
    CPlayerModelNotifier* pNotifier = CPlayerModelNotifier::GetInstance();
    m_ModelCreated = connect(pNotifier, &CPlayerModelNotifier::signal_ModelCreated, this, [this](QString nickname) {
        if (nickname != GetName())
            return;
        // Ends the wait, so the model is not connected a second time.
        disconnect(m_ModelCreated);
        FollowModel(CPlayerModel::GetInstance(nickname));
    });
    slot_UpdateIcons();
}

void CWaitingListPlayerItem::FollowModel(CPlayerModel* pPlayer)
{
    connect(pPlayer, &CPlayerDataModel::signal_NotesChanged, this, &CWaitingListPlayerItem::slot_NotesChanged);
    // The signal reports later changes only, so the present notes are fetched once here.
    slot_NotesChanged(pPlayer->GetNotes());
}

CWaitingListPlayerItem::~CWaitingListPlayerItem() = default;

void CWaitingListPlayerItem::UpdateIcon()
{
    // Place 9 with notes gives icon 9, place 10 gives NoIcon.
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
