#pragma once

#include "CWaitingListPlayerItemDataModel.h"

#include <QMetaObject>

class CPlayerModel;

// An entry of the selected table's lists that follows the notes the user
// keeps on its player, and shows a note icon for the first ten places.
class CWaitingListPlayerItem : public CWaitingListPlayerItemDataModel
{
    Q_OBJECT

public:
    static constexpr int NoIcon = -1;

    CWaitingListPlayerItem(uchar pos, const QString& name, GlobalDefines::MoneyType moneyType, quint32 moneyValue);
    ~CWaitingListPlayerItem() override;

    // The note icon: the place when notes exist and the place is below 10.
    int GetIcon() const { return m_iIcon; }
    void SetIcon(int id) { m_iIcon = id; }

public slots:
    void slot_NotesChanged(QString notes);
    void slot_UpdateIcons();

signals:
    void signal_ToolTipChanged(CWaitingListPlayerItem* item);

private:
    void UpdateIcon();
    void FollowModel(CPlayerModel* pPlayer);

    int m_iIcon = NoIcon;
    // Waits for the model of a nickname that had none.
    QMetaObject::Connection m_ModelCreated;
};
