/*
 * Gathers the models and picture URLs a QML page binds to for one table preview. The sub-models
 * are members handed out by pointer; the pointers never change, so their properties are constant
 * and this class has no signal for them. The picture URLs are plain strings with a change signal
 * each, and since their properties have no WRITE, QML reads them while C++ sets them.
 */
#pragma once

#include "CModelImage.h"
#include "CModelList.h"
#include "CModelPokerTablePreviewSeat.h"
#include "CModelPushButton.h"

// What a lobby page needs to show the selected table: its seats, pictures
// and the two tab buttons. It has no state of its own to store.
class DERVEL_EXPORT CModelPokerTablePreview : public QObject
{
    Q_OBJECT
    Q_PROPERTY(CModelList* seatlist READ GetSeatList CONSTANT)
    Q_PROPERTY(CModelPokerTablePreviewSeat* actualseat READ GetActualSeat CONSTANT)
    Q_PROPERTY(CModelImage* logo READ GetLogo CONSTANT)
    Q_PROPERTY(CModelImage* background READ GetBackground CONSTANT)
    Q_PROPERTY(CModelImage* subtheme READ GetSubTheme CONSTANT)
    Q_PROPERTY(CModelPushButton* pbPlayers READ GetPlayersButton CONSTANT)
    Q_PROPERTY(CModelPushButton* pbWaiting READ GetWaitingButton CONSTANT)
    Q_PROPERTY(QString box READ GetBox NOTIFY signal_propBoxChanged)
    Q_PROPERTY(QString emptySeat READ GetEmptySeat NOTIFY signal_propEmptySeatChanged)
    Q_PROPERTY(QString emptyHovSeat READ GetEmptyHovSeat NOTIFY signal_propEmptyHovSeatChanged)
    Q_PROPERTY(QString emptyPreSeat READ GetEmptyPreSeat NOTIFY signal_propEmptyPreSeatChanged)
    Q_PROPERTY(QString usedSeat READ GetUsedSeat NOTIFY signal_propUsedSeatChanged)

public:
    explicit CModelPokerTablePreview(QObject* parent = nullptr);
    ~CModelPokerTablePreview() override;

    // Introduced here rather than overridden, as this class derives straight from QObject; a
    // derived class can return its own name.
    virtual const QString& GetStringType() const;

    // Points into the preview, which keeps ownership: a caller must not delete the list or use it
    // after the preview is gone. The same holds for the sub-model getters below.
    CModelList* GetSeatList() { return &m_SeatList; }
    CModelPokerTablePreviewSeat* GetActualSeat() { return &m_ActualSeat; }
    CModelImage* GetLogo() { return &m_Logo; }
    CModelImage* GetBackground() { return &m_Background; }
    CModelImage* GetSubTheme() { return &m_SubTheme; }
    CModelPushButton* GetPlayersButton() { return &m_PlayersButton; }
    CModelPushButton* GetWaitingButton() { return &m_WaitingButton; }

    // Refers to the member itself, so a later SetBox shows through it; copy the string to keep the
    // old URL.
    const QString& GetBox() const { return m_strBox; }
    const QString& GetEmptySeat() const { return m_strEmptySeat; }
    const QString& GetEmptyHovSeat() const { return m_strEmptyHovSeat; }
    const QString& GetEmptyPreSeat() const { return m_strEmptyPreSeat; }
    const QString& GetUsedSeat() const { return m_strUsedSeat; }
    // Complete URLs, stored as given.
    void SetBox(QString url);
    // Taken by value so that the text can be moved into the member.
    void SetEmptySeat(QString url);
    void SetEmptyHovSeat(QString url);
    void SetEmptyPreSeat(QString url);
    void SetUsedSeat(QString url);

signals:
    // Emitted once the member holds the new URL, so a slot may call the getter at once; setting
    // the same URL twice emits it once.
    void signal_propBoxChanged();
    void signal_propEmptySeatChanged();
    void signal_propEmptyHovSeatChanged();
    void signal_propEmptyPreSeatChanged();
    void signal_propUsedSeatChanged();

private:
    // Held by value: the sub-models are built before the constructor's body runs and destroyed
    // with the preview.
    CModelList m_SeatList;
    CModelPokerTablePreviewSeat m_ActualSeat;
    CModelImage m_Logo;
    CModelImage m_Background;
    CModelImage m_SubTheme;
    CModelPushButton m_PlayersButton;
    CModelPushButton m_WaitingButton;
    // Starts out null, which QString compares equal to empty, so setting an empty URL first emits
    // nothing.
    QString m_strBox;
    QString m_strEmptySeat;
    QString m_strEmptyHovSeat;
    QString m_strEmptyPreSeat;
    QString m_strUsedSeat;
};

// A preview takes no bytes in a stored lobby model.
DERVEL_EXPORT QDataStream& operator<<(QDataStream& stream, const CModelPokerTablePreview& preview);
// Leaves the preview as it was: the picture URLs keep the values they had before the read.
DERVEL_EXPORT QDataStream& operator>>(QDataStream& stream, CModelPokerTablePreview& preview);
DERVEL_EXPORT QDebug operator<<(QDebug debug, const CModelPokerTablePreview& preview);
