#pragma once

#include "CSceneObject.h"
#include "CTableElement.h"
#include "GameDefines.h"

#include <QPointer>
#include <QTimer>

#include <array>

#include "CButton.h"

// The deck cut before a hand: a fan of 52 face-down cards with a countdown.
// The player to cut picks a card by pointing at the fan and clicking it, or
// declines with the no-cut button; everybody else sees a waiting text. A
// fresh element shows the decided cut for 2.5 s and then deletes itself.
class CDeckCut : public CTableElement
{
    Q_OBJECT

public:
    enum EMode { DCM_Waiting = 0, DCM_Cutting = 1, DCM_Result = 2 };
    static constexpr int CardCount = 52;
    static constexpr quint8 NoSelection = 255;
    static constexpr quint32 NoCut = 254;
    static constexpr int ResultShownMs = 2500;

    CDeckCut(QObject* parent, CTableCustomView* view);
    ~CDeckCut() override;

    void UpdateItem() override;
    void UpdateRemainingTime();
    // Sends a cut at that card index (254: no cut).
    void CutAt(uchar position);

    // The configured count of cards at each end of the fan that cannot be
    // chosen, held within 0 to 26.
    static int EdgeCount(int configured);
    static bool IsSelectable(int index, int edges);
    // 0 to 51 for a card of this element, 255 for anything else.
    quint8 GetCardIndex(const CScenePixmapObject* card) const;

    int GetMode() const { return m_iMode; }
    int GetEdgeCount() const { return m_ucEdges; }
    quint8 GetSelectedPosition() const { return m_ucSelected; }
    CScenePixmapItem& Background() { return m_Background; }
    CScenePixmapObject& Card(int index) { return m_aCards.at(size_t(index)); }
    CSceneTextItem& CutPositionText() { return m_CutPosition; }
    CSceneTextItem& RemainingTimeText() { return m_RemainingTime; }
    CButton* NoCutButton() const { return m_pNoCut; }
    // Deletes a result element once its showing time is over.
    const QTimer& ResultTimer() const { return m_ResultTimer; }

signals:
    void signal_ActionButtonClicked(GameDefines::ActionAreaType areaType, GameDefines::ActionButtonType buttonType,
                                    quint32 value);

public slots:
    void slot_CardThemeChanged();
    void slot_HoverEvent();
    void slot_Clicked();
    void slot_Clicked(Qt::MouseButton button, QPoint screenpos, bool down);

private:
    void UpdateCardEffects();
    void UpdateCutPosition();

    CScenePixmapItem m_Background;
    std::array<CScenePixmapObject, CardCount> m_aCards;
    CSceneTextItem m_CutPosition;
    CSceneTextItem m_RemainingTime;
    QPointer<CButton> m_pNoCut;
    quint8 m_ucSelected = NoSelection;
    quint8 m_ucEdges = 4;
    int m_iMode = DCM_Waiting;
    QTimer m_ResultTimer;
};
