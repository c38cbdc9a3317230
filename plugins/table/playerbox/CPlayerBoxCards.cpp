// The cards in front of a seat and the counts of its draws.
#include "CPlayerBox.h"

#include "CCards.h"
#include "CGameModel.h"
#include "CTableCustomView.h"
#include "PlayerBoxRules.h"

using namespace PlayerBoxRules;

namespace {

// Decides for each card slot of a seat whether it shows nothing, a back or a face, and with which
// effect. ReloadPlayerCards() takes the cards from the model and hands them to SetPlayerCard(),
// which sets visibility, display type and effect and leaves the face's picture to
// UpdateWinningCard(). Those steps use m_iCardType and m_strCardDisplayType, so both must be
// current before cards are loaded. The effect alias of a face is shared state as well:
// SetPlayerCard() writes it, and UpdateWinningCard() reads it to choose the picture and may
// replace it.
const QString s_strEffect = QStringLiteral("cardeffect");
const QString s_strDisplayType = QStringLiteral("displaytype");

// Not hidden by this box; a hidden container hides it only for a while.
bool ShownInPlace(const QGraphicsItem& item)
{
    // isVisible() would be false for each card in a hidden container; UpdateCardDisplayType()
    // would then skip cards that come back with the container and still have the old type.
    return item.isVisibleTo(item.parentItem());
}

bool IsKnownCard(unsigned char card)
{
    return card < CCards::CardCount;
}

} // namespace

void CPlayerBox::UpdateCardType()
{
    // Only stores the type. Pictures of the new type are loaded by slot_CardThemeChanged(), backs
    // and faces alike. With small cards on and a limit of 4, a game of 4 cards uses the horizontal
    // type and one of 5 the vertical.
    m_iCardType = CCards::CT_Normal;
    CTableCustomView* view = GetView();
    CGameModel* model = GetGameModel();
    if (view && model && view->m_Settings.bUseSmallCards)
        m_iCardType = model->GetMaxPlayerCards() <= view->m_Settings.iMaxSmallHorizontalCards ? CCards::CT_Horizontal
                                                                                               : CCards::CT_Vertical;
}

void CPlayerBox::UpdateCardDisplayType()
{
    CGameModel* model = GetGameModel();
    // The type is kept even if no slot is showing, as SetPlayerCard() applies it later to the
    // slots it shows.
    m_strCardDisplayType = model ? DisplayType(int(model->GetCardDisplayType())) : QString();
    // A game of two cards hides five of the seven slots: a slot binds its
    // layout entry of the new type when it is shown (ApplyCardDisplayType),
    // not at every change of the game.
    for (int n = 0; n < CardSlots; ++n) {
        if (ShownInPlace(m_CardFront[n]) || ShownInPlace(m_CardBack[n]))
            ApplyCardDisplayType(n);
    }
}

void CPlayerBox::ApplyCardDisplayType(int slot)
{
    m_CardFront[slot].SetAliasParam(s_strDisplayType, m_strCardDisplayType);
    m_CardBack[slot].SetAliasParam(s_strDisplayType, m_strCardDisplayType);
}

void CPlayerBox::slot_CardThemeChanged()
{
    const QString back = CCards::GetInstance()->GetCardBackPath(CCards::ECardType(m_iCardType));
    // The backs get their picture only here, because SetPlayerCard() merely shows or hides them.
    // The faces follow through the reload.
    for (CScenePixmapItem& item : m_CardBack)
        item.SetPixmapPath(back, 1.0);
    ReloadPlayerCards();
}

void CPlayerBox::ReloadPlayerCards()
{
    UpdatePlayerCardSelectionMode();
    CGameModel* model = GetGameModel();
    if (!model) {
        for (int slot = 0; slot < CardSlots; ++slot)
            SetPlayerCard(quint8(slot), 255, {});
        return;
    }
    const bool noDealer = model->GetDealerChipPlayer() == CGameModel::NoSeat;
    const bool inHand = model->HasPlayerState(m_ucSeat, GameDefines::PS_IN_HAND);
    const bool mine = model->GetMyPlayer() == m_ucSeat;
    const bool replay = model->IsHandHistory();
    for (int slot = 0; slot < CardSlots; ++slot) {
        // The user's own seat after folding in a live hand shows the cards
        // the user let go.
        const bool own = !(!mine || inHand || replay || noDealer);
        // Folded cards are taken only if the seat is the user's, is out of the hand, a dealer chip
        // is placed and this is no replay. In every other case the seat's current card is used,
        // and SetPlayerCard() decides whether it may be seen.
        const quint8 card = own ? model->GetPlayerFoldedCard(quint8(slot)) : model->GetPlayerCard(m_ucSeat, quint8(slot));
        SetPlayerCard(quint8(slot), card, model->GetPlayerCardEffectFlags(m_ucSeat, quint8(slot)));
    }
}

void CPlayerBox::SetPlayerCard(unsigned char slot, unsigned char card, QFlags<GameDefines::CardEffect> effects)
{
    if (slot >= CardSlots)
        return;
    CScenePixmapObject& face = m_CardFront[slot];
    CScenePixmapItem& back = m_CardBack[slot];
    CGameModel* model = GetGameModel();
    const quint8 me = model ? model->GetMyPlayer() : quint8(CGameModel::NoSeat);
    const bool dealer = model && model->GetDealerChipPlayer() != CGameModel::NoSeat;
    const bool replay = model && model->IsHandHistory();
    const bool inHand = model && model->HasPlayerState(m_ucSeat, GameDefines::PS_IN_HAND);
    const bool bigCards = model && model->GetShowOtherPlayersBigCards();
    const bool mine = me == m_ucSeat;

    // A value that is neither a known card nor face down marks an empty slot, so both items go.
    if (!IsKnownCard(card) && card != CCards::FaceDown) {
        back.setVisible(false);
        face.setVisible(false);
        return;
    }
    // A player who left the hand shows no cards.
    if (dealer && !mine && !replay && !inHand) {
        back.setVisible(false);
        face.setVisible(false);
        return;
    }
    // A back remains only for another player in a live hand whose card is face down while big
    // cards are off. The same face-down value on the user's own seat, in a replay or without a
    // dealer chip goes to the face item.
    const bool faceUp = !dealer || replay || mine || bigCards || IsKnownCard(card);
    // The slot may have been hidden when the display type last changed and still have the old one.
    ApplyCardDisplayType(slot);
    back.setVisible(!faceUp);
    face.setVisible(faceUp);
    if (!faceUp)
        return;
    // This must come before UpdateWinningCard(), which reads the alias. It also replaces a
    // "winning" or "notwinning" left by the card shown before.
    face.SetAliasParam(s_strEffect, FaceEffect(replay, !dealer || inHand, quint32(int(effects))));
    UpdateWinningCard(slot, card);
}

void CPlayerBox::UpdateWinningCard(unsigned char slot, unsigned char card)
{
    CGameModel* model = GetGameModel();
    if (!model || slot >= CardSlots)
        return;
    CScenePixmapObject& face = m_CardFront[slot];
    const CCards* cards = CCards::GetInstance();
    const CCards::ECardType type = CCards::ECardType(m_iCardType);
    const QString effect = face.GetAliasParam(s_strEffect);
    // Any other effect goes before the winning marks and keeps the plain picture. The two marks
    // are let through because an earlier call here may have set them, and the result can have
    // changed since.
    if (!effect.isEmpty() && effect != QLatin1String("winning") && effect != QLatin1String("notwinning")) {
        face.SetPixmapPath(cards->GetCardPath(card, type), 1.0);
        return;
    }
    // While the model does not ask for winning cards to be marked, the face takes the plain
    // picture and its effect stays as it is.
    if (!model->UsePlayerWinningCardDisplay(m_ucSeat)) {
        face.SetPixmapPath(cards->GetCardPath(card, type), 1.0);
        return;
    }
    if (model->IsPlayerCardWinning(m_ucSeat, slot)) {
        face.SetPixmapPath(cards->GetWinningCardPath(card, type), 1.0);
        face.SetAliasParam(s_strEffect, QStringLiteral("winning"));
    } else {
        face.SetPixmapPath(cards->GetNotWinningCardPath(card, type), 1.0);
        face.SetAliasParam(s_strEffect, QStringLiteral("notwinning"));
    }
}

void CPlayerBox::UpdateWinningCards()
{
    CGameModel* model = GetGameModel();
    if (!model)
        return;
    const quint8 me = model->GetMyPlayer();
    // A user who sits at the table but is out of the hand gets no new marks on any seat; an
    // onlooker without a seat does.
    if (me != CGameModel::NoSeat && !model->HasPlayerState(me, GameDefines::PS_IN_HAND))
        return;
    // The model may name more cards than a seat has slots.
    const int count = qMin<int>(model->GetMaxPlayerCards(), CardSlots);
    // This changes pictures and effects only; which slots are visible stays as SetPlayerCard()
    // left it.
    for (int slot = 0; slot < count; ++slot)
        UpdateWinningCard(quint8(slot), model->GetPlayerCard(m_ucSeat, quint8(slot)));
}

void CPlayerBox::UpdatePlayerCardSelectionMode()
{
    CGameModel* model = GetGameModel();
    const bool enabled = model && model->IsPlayerCardSelectionEnabled(m_ucSeat);
    for (CScenePixmapObject& face : m_CardFront) {
        if (enabled) {
            face.setAcceptedMouseButtons(Qt::LeftButton);
            face.setCursor(Qt::PointingHandCursor);
        } else {
            // An item that accepts no button is passed over by the scene, so a press on the card
            // reaches what lies beneath it.
            face.setAcceptedMouseButtons(Qt::NoButton);
            face.unsetCursor();
        }
    }
}

void CPlayerBox::slot_CardClicked(Qt::MouseButton, QPoint, bool down)
{
    // A click counts on release, and cards cannot be chosen in a replay.
    if (down || IsReplay())
        return;
    for (int slot = 0; slot < CardSlots; ++slot) {
        // The slot number comes from the item that sent the signal. A direct call has no sender,
        // matches no slot and emits nothing.
        if (sender() == &m_CardFront[slot]) {
            emit signal_PlayerCardClicked(m_ucSeat, quint8(slot));
            return;
        }
    }
}

void CPlayerBox::UpdateExchangedCards()
{
    CGameModel* model = GetGameModel();
    QList<quint8> counts;
    if (model) {
        // The draws are numbered 0 to 2, and their counts are passed on in that order; without a
        // game the list stays empty.
        for (quint8 draw = 0; draw < 3; ++draw)
            counts << model->GetPlayerExchangeCardCount(m_ucSeat, draw);
    }
    const QString text = ExchangedCards(counts);
    m_ExchangedText.SetText(text);
    // The text alone decides: when ExchangedCards() returns nothing, the background goes with it.
    m_ExchangedText.setVisible(!text.isEmpty());
    m_ExchangedBackground.setVisible(!text.isEmpty());
}
