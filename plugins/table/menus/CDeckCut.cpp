/*
 * Builds one of three views of the cut in the constructor, from the model's cut position and
 * current player; the mode is never changed afterwards, so another state needs a new element.
 * UpdateItem then fills in the card effects, the position and the seconds, which the constructor
 * leaves undone. Hovering moves m_ucSelected and a click becomes a card index or NoCut, both held
 * to the edge rule of IsSelectable. The choice leaves through signal_ActionButtonClicked, and the
 * model is only read.
 */
#include "CDeckCut.h"

#include "CButton.h"
#include "CCards.h"
#include "CConfig.h"
#include "CGameModel.h"
#include "CPlayerModel.h"
#include "CTableCustomView.h"

#include <algorithm>

namespace {
const QString DeckCutArea = QStringLiteral("PKRT");
// Must match the bracketed part of the card alias built in the constructor.
const QString EffectParam = QStringLiteral("cardeffect");
const QString PosPlaceholder = QStringLiteral("#pos#");
// The waiting text in the constructor spells this placeholder out, so the two must stay the same.
const QString SecPlaceholder = QStringLiteral("#sec#");
const QString NamePlaceholder = QStringLiteral("#name#");
} // namespace

// 30 becomes 26 and -3 becomes 0. At 26 the two ends meet and no card is left to choose.
int CDeckCut::EdgeCount(int configured)
{
    return std::clamp(configured, 0, CardCount / 2);
}

// With 4 edge cards the indexes 4 to 47 can be chosen, 44 cards in all.
bool CDeckCut::IsSelectable(int index, int edges)
{
    return index >= edges && index < CardCount - edges;
}

CDeckCut::CDeckCut(QObject* parent, CTableCustomView* view) : CTableElement(parent, view)
{
    const CGameModel* pModel = GetGameModel();
    const quint8 position = pModel ? pModel->GetDeckCutPosition() : quint8(CGameModel::DCP_NONE);
    if (position == CGameModel::DCP_WAITING) {
        // Without the NoSeat test, a viewer without a seat would count as the cutter whenever the
        // current player is NoSeat too.
        const bool mine = pModel->GetMyPlayer() != CGameModel::NoSeat &&
                          pModel->GetCurrentPlayer() == pModel->GetMyPlayer();
        m_iMode = mine ? DCM_Cutting : DCM_Waiting;
    } else {
        // Any position but DCP_WAITING lands here, a missing model included, and so starts the
        // timer that deletes the element.
        m_iMode = DCM_Result;
    }
    m_ucEdges = quint8(EdgeCount(CConfig::GetInstance()->GetNoSelectionDeckCutCard()));
    m_ResultTimer.setSingleShot(true);
    m_ResultTimer.setInterval(ResultShownMs);
    connect(&m_ResultTimer, &QTimer::timeout, this, &QObject::deleteLater);
    connect(CCards::GetInstance(), &CCards::signal_ThemeChanged, this, &CDeckCut::slot_CardThemeChanged);

    m_Background.Init(view, QStringLiteral("deckcut.bg"));
    for (int i = 0; i < CardCount; ++i) {
        CScenePixmapObject& card = m_aCards.at(size_t(i));
        // The aliases count from 1: index 0 is deckcut.card1, index 51 is deckcut.card52.
        card.Init(view, QStringLiteral("deckcut.card%1[cardeffect].front").arg(i + 1));
        // Only a selectable card in cutting mode gets the mouse and its signals; the others are
        // left unconnected.
        if (m_iMode != DCM_Cutting || !IsSelectable(i, m_ucEdges)) {
            card.setAcceptedMouseButtons(Qt::NoButton);
            continue;
        }
        card.setAcceptedMouseButtons(Qt::LeftButton);
        card.setCursor(Qt::PointingHandCursor);
        card.setAcceptHoverEvents(true);
        connect(&card, &CScenePixmapObject::signal_MouseButtonPressed, this,
                qOverload<Qt::MouseButton, QPoint, bool>(&CDeckCut::slot_Clicked));
        connect(&card, &CScenePixmapObject::signal_HoverEvent, this, &CDeckCut::slot_HoverEvent);
    }
    m_RemainingTime.Init(view, QStringLiteral("deckcut.remainingtime"));
    m_RemainingTime.SetTranslationKey(QStringLiteral("SELECTDECKCUT"), DeckCutArea);
    m_CutPosition.Init(view, QStringLiteral("deckcut.cutat"));

    m_pNoCut = new CButton(this, view);
    m_pNoCut->SetButtonType(QStringLiteral("deckcut.nocut"));
    m_pNoCut->SetTranslationKey(QStringLiteral("NODECKCUT"), DeckCutArea);
    connect(m_pNoCut.data(), &CButton::signal_Clicked, this, qOverload<>(&CDeckCut::slot_Clicked));

    slot_CardThemeChanged();

    // The texts name the player who cuts.
    const CPlayerModel* pCutter = pModel ? pModel->GetPlayer(pModel->GetCurrentPlayer()) : nullptr;
    const QString cutter = pCutter ? pCutter->GetNickname() : QString();
    switch (m_iMode) {
    case DCM_Cutting:
        m_CutPosition.SetTranslationKey(QStringLiteral("CHAT_DECKCUTPOS"), DeckCutArea);
        m_CutPosition.SetPlaceholder(NamePlaceholder, cutter);
        break;
    case DCM_Waiting: {
        m_pNoCut->SetVisible(false);
        m_CutPosition.setVisible(false);
        CTranslationItem waiting;
        waiting.SetTranslationKey(QStringLiteral("WAITING_DECK_CUT"), DeckCutArea);
        // The placeholder stays in the finished text, so that UpdateRemainingTime can put the
        // seconds in here as well.
        m_RemainingTime.SetText(waiting.GetTranslatedText() + QStringLiteral(" (#sec#)"));
        break;
    }
    default: {
        m_pNoCut->SetVisible(false);
        m_RemainingTime.setVisible(false);
        // UpdateItem later marks this card and shows its number. A value outside 0 to 51 matches
        // no card.
        m_ucSelected = position;
        if (position == CGameModel::DCP_TIMED_OUT)
            m_CutPosition.SetTranslationKey(QStringLiteral("CHAT_NODECKCUT_TIMEOUT"), DeckCutArea);
        else if (position == CGameModel::DCP_NO_CUT)
            m_CutPosition.SetTranslationKey(QStringLiteral("CHAT_NODECKCUT"), DeckCutArea);
        else
            m_CutPosition.SetTranslationKey(QStringLiteral("CHAT_DECKCUTPOS"), DeckCutArea);
        m_CutPosition.SetPlaceholder(NamePlaceholder, cutter);
        // Counted from the first showing: a later update does not extend it.
        if (!m_ResultTimer.isActive())
            m_ResultTimer.start();
        break;
    }
    }
}

CDeckCut::~CDeckCut() = default;

void CDeckCut::UpdateItem()
{
    UpdateCardEffects();
    UpdateCutPosition();
    UpdateRemainingTime();
}

// Sets the effect on all cards, so the card selected before loses its mark. The edge test comes
// first: a selected index within the edges shows as marked, not as selected.
void CDeckCut::UpdateCardEffects()
{
    for (int i = 0; i < CardCount; ++i) {
        QString effect;
        if (!IsSelectable(i, m_ucEdges))
            effect = QStringLiteral("marked");
        else if (i == m_ucSelected)
            effect = QStringLiteral("selected");
        m_aCards.at(size_t(i)).SetAliasParam(EffectParam, effect);
    }
}

// Players see positions from 1: index 0 reads 1 and index 51 reads 52, while 0 stands for no
// selection yet.
void CDeckCut::UpdateCutPosition()
{
    m_CutPosition.SetPlaceholder(PosPlaceholder, m_ucSelected == NoSelection ? QStringLiteral("0")
                                                                              : QString::number(m_ucSelected + 1));
}

void CDeckCut::UpdateRemainingTime()
{
    const CGameModel* pModel = GetGameModel();
    // With no time known the text keeps the seconds it showed last.
    if (!pModel || pModel->GetCurrentPlayerTime() == 0)
        return;
    m_RemainingTime.SetPlaceholder(SecPlaceholder, QString::number(pModel->GetCurrentPlayerTime()));
}

// Emits the same signal as a click. The position goes out as given, so its range is up to the
// caller.
void CDeckCut::CutAt(uchar position)
{
    emit signal_ActionButtonClicked(GameDefines::AAT_ACTION, GameDefines::ABT_DECK_CUT, position);
}

// Finds the card by its address in the array. A null pointer, as a failed cast gives, matches none
// and returns NoSelection.
quint8 CDeckCut::GetCardIndex(const CScenePixmapObject* card) const
{
    for (int i = 0; i < CardCount; ++i) {
        if (&m_aCards.at(size_t(i)) == card)
            return quint8(i);
    }
    return NoSelection;
}

void CDeckCut::slot_CardThemeChanged()
{
    const QString path = CCards::GetInstance()->GetCardBackPath(CCards::CT_Normal);
    for (CScenePixmapObject& card : m_aCards)
        card.SetPixmapPath(path, 1.0);
}

void CDeckCut::slot_HoverEvent()
{
    // The cards share this slot, so the sender tells which one was hit. When the pointer leaves a
    // card, IsHovered() is false and the last selection stays.
    const quint8 index = GetCardIndex(qobject_cast<CScenePixmapObject*>(sender()));
    if (index == NoSelection || !IsSelectable(index, m_ucEdges) || !m_aCards.at(index).IsHovered())
        return;
    m_ucSelected = index;
    UpdateCardEffects();
    UpdateCutPosition();
}

void CDeckCut::slot_Clicked(Qt::MouseButton button, QPoint screenpos, bool down)
{
    Q_UNUSED(screenpos);
    // Acts when the button is released. The direct call below still runs inside the card's signal,
    // so sender() there is the card.
    if (down || button != Qt::LeftButton)
        return;
    slot_Clicked();
}

void CDeckCut::slot_Clicked()
{
    QObject* pSender = sender();
    // Starts as a refusal and becomes an index only for a selectable card; the no-cut button and a
    // call without a sender keep 254.
    quint32 value = NoCut;
    if (pSender && pSender != m_pNoCut) {
        const quint8 index = GetCardIndex(qobject_cast<CScenePixmapObject*>(pSender));
        if (index != NoSelection && IsSelectable(index, m_ucEdges))
            value = index;
    }
    emit signal_ActionButtonClicked(GameDefines::AAT_ACTION, GameDefines::ABT_DECK_CUT, value);
}
