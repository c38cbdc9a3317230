/*
 * Fills the fixed scene items of a poker table from the game model, the table config and the brand
 * pictures. The constructor binds the items to layout aliases and sets the texts that stay the
 * same; the update methods read the model afresh on each call. UpdateItem refreshes everything,
 * Resized only the logos, and the config's signal only the floor. Having no model is a normal
 * state: the amounts are hidden and the table message becomes a translated connect text.
 */
#include "CBackground.h"

#include "CBrands.h"
#include "CCustomScene.h"
#include "CGameModel.h"
#include "CMenu.h"
#include "CMenuManager.h"
#include "CPokerTableConfig.h"
#include "CSceneObject.h"
#include "CScenePixmapItem.h"
#include "CSceneTextItem.h"
#include "CTableCustomView.h"
#include "GlobalsMoney.h"

#include <QPointer>

#include <algorithm>

namespace {

// Makes an item and ties it to its layout alias in one step, so no member holds an item that Init
// has not seen. The caller owns the result.
template <typename Item> std::unique_ptr<Item> Bind(CTableCustomView* view, const QString& alias)
{
    std::unique_ptr<Item> pItem(new Item());
    pItem->Init(view, alias);
    return pItem;
}

// An empty text hides the item, so callers clear a message by passing an empty string.
void Show(CSceneTextItem* item, const QString& text)
{
    item->SetText(text);
    item->setVisible(!text.isEmpty());
}

} // namespace

CBackground::CBackground(QObject* parent, CTableCustomView* view) : CTableElement(parent, view)
{
    m_pFloor = Bind<CScenePixmapObject>(view, QStringLiteral("table.floor"));
    // Only the right button is accepted; Qt passes other presses on to whatever lies beneath the
    // floor.
    m_pFloor->setAcceptedMouseButtons(Qt::RightButton);
    connect(m_pFloor.get(), &CScenePixmapObject::signal_MouseButtonPressed, this, &CBackground::slot_TableClicked);
    // The name in brackets is a parameter of the alias. UpdateCarpet fills in this one and the
    // game type's below, and so selects the picture.
    m_pCarpet = Bind<CScenePixmapItem>(view, QStringLiteral("table.carpet[type]"));
    m_pLogo = Bind<CScenePixmapItem>(view, QStringLiteral("table.logo"));
    m_pTopLogo = Bind<CScenePixmapItem>(view, QStringLiteral("table.toplogo"));
    m_pGameType = Bind<CScenePixmapItem>(view, QStringLiteral("table.gametype[gametype]"));
    m_pHandStrength = Bind<CSceneTextItem>(view, QStringLiteral("table.myhandstrengthmessage"));
    // A full house names two ranks: two lines rather than a cut text.
    m_pHandStrength->SetIsWordWrapAllowed(true);
    m_pTopBar = Bind<CScenePixmapItem>(view, QStringLiteral("topbar.bg"));
    m_pDealerMessage = Bind<CSceneTextItem>(view, QStringLiteral("table.dealermessage"));
    m_pTableMessageBackground = Bind<CScenePixmapItem>(view, QStringLiteral("tablemessage.background"));
    m_pTableMessage = Bind<CSceneTextItem>(view, QStringLiteral("tablemessage.text"));
    m_pTotalPotHeaderAndValue = Bind<CSceneTextItem>(view, QStringLiteral("totalpot.headerandvalue"));
    m_pTotalPotHeader = Bind<CSceneTextItem>(view, QStringLiteral("totalpot.header"));
    m_pTotalPotValue = Bind<CSceneTextItem>(view, QStringLiteral("totalpot.value"));
    m_pTotalPotBackground = Bind<CScenePixmapItem>(view, QStringLiteral("totalpot.background"));
    m_pCapHeaderAndValue = Bind<CSceneTextItem>(view, QStringLiteral("totalpot.cap.headerandvalue"));
    m_pCapHeader = Bind<CSceneTextItem>(view, QStringLiteral("totalpot.cap.header"));
    m_pCapValue = Bind<CSceneTextItem>(view, QStringLiteral("totalpot.cap.value"));
    m_pCapBackground = Bind<CScenePixmapItem>(view, QStringLiteral("totalpot.cap.background"));

    // Both items use the same translated sentence with the amount blanked. UpdateTotalPot later
    // fills the amount into the combined item only, so the plain header stays without a number
    // next to the separate value item.
    const QString money = QStringLiteral("#money#");
    for (CSceneTextItem* pItem : {m_pTotalPotHeaderAndValue.get(), m_pTotalPotHeader.get()}) {
        pItem->SetTranslationKey(QStringLiteral("TOTALPOT"), QStringLiteral("PKRT"));
        pItem->SetPlaceholder(money, QString());
    }
    // #cap# is replaced by the translated header here, while UpdateTotalPot fills in #money1# and
    // #money2#. The marker names must be the same in both places.
    m_pCapHeaderAndValue->SetText(QStringLiteral("#cap# #money1#(#money2#)"));
    m_pCapHeaderAndValue->SetPlaceholder(QStringLiteral("#cap#"), QStringLiteral("CAPHEADER"), QStringLiteral("PKRT"));
    m_pCapHeader->SetTranslationKey(QStringLiteral("CAPHEADER"), QStringLiteral("PKRT"));
    m_pCapValue->SetText(QStringLiteral("#money1#(#money2#)"));

    // Qt drops this connection when the receiver is destroyed, so the shared config does not call
    // into a table that is gone.
    connect(CPokerTableConfig::GetInstance(), &CPokerTableConfig::signal_BackgroundChanged, this,
            &CBackground::slot_BackgroundChanged);
}

// Defined here because the header only forward-declares the item classes, and unique_ptr needs the
// complete types to delete them.
CBackground::~CBackground() = default;

// The logos need no call of their own: UpdateCarpet ends with UpdateLogo.
void CBackground::UpdateItem()
{
    UpdateTotalPot();
    UpdateDealerMessage();
    UpdateTableMessage();
    UpdateMyHandStrength();
    UpdateBackground();
    UpdateCarpet();
}

// Logo pictures are requested for a given scale factor, so a new size needs new ones.
void CBackground::Resized()
{
    UpdateLogo();
}

void CBackground::slot_BackgroundChanged()
{
    UpdateBackground();
}

quint32 CBackground::GetTotalPot() const
{
    const CGameModel* pModel = GetGameModel();
    if (!pModel)
        return 0;
    // The model keeps at most ten seats and nine pots; a count from
    // elsewhere must not walk past them.
    const quint8 seats = std::min<quint8>(pModel->GetSeatCount(), CGameModel::MaxSeats);
    quint32 total = 0;
    // A hand history is summed from its outcome: winnings of 60 and 35 with a rake of 5 give 100.
    // Pots and bets are not read on this path.
    if (pModel->IsHandHistory()) {
        for (quint8 seat = 0; seat < seats; ++seat)
            total += pModel->GetPlayerWonMoney(seat);
        return total + pModel->GetRake();
    }
    // One pot fewer than there are seats is read, up to MaxPots: 6 seats give 5 pots, 10 seats
    // give 9. The test for fewer than two seats also covers 0 seats, where seats - 1 would become
    // 255 as a quint8 and the limit would let all nine pots through.
    const quint8 pots = seats < 2 ? 0 : std::min<quint8>(seats - 1, CGameModel::MaxPots);
    for (quint8 pot = 0; pot < pots; ++pot)
        total += pModel->GetPot(pot);
    // The seats' bets come on top of the pots: a pot of 40 and two bets of 10 show 60.
    for (quint8 seat = 0; seat < seats; ++seat)
        total += pModel->GetPlayerBet(seat);
    return total;
}

void CBackground::UpdateTotalPot()
{
    const quint32 total = GetTotalPot();
    const CGameModel* pModel = GetGameModel();
    // A total of zero hides the cap items as well, even on a table that has a bet cap.
    if (!pModel || total == 0) {
        // The list mixes text and picture items, so each pointer is cast to their common base to
        // give the list a single type.
        for (QGraphicsItem* pItem : {static_cast<QGraphicsItem*>(m_pTotalPotHeaderAndValue.get()),
                                     static_cast<QGraphicsItem*>(m_pTotalPotHeader.get()),
                                     static_cast<QGraphicsItem*>(m_pTotalPotValue.get()),
                                     static_cast<QGraphicsItem*>(m_pTotalPotBackground.get()),
                                     static_cast<QGraphicsItem*>(m_pCapHeaderAndValue.get()),
                                     static_cast<QGraphicsItem*>(m_pCapHeader.get()),
                                     static_cast<QGraphicsItem*>(m_pCapValue.get()),
                                     static_cast<QGraphicsItem*>(m_pCapBackground.get())})
            pItem->setVisible(false);
        return;
    }
    const QString money = Globals::MoneyToString(pModel->GetMoneyType(), total, true);
    m_pTotalPotValue->SetText(money);
    m_pTotalPotHeaderAndValue->SetPlaceholder(QStringLiteral("#money#"), money);
    m_pTotalPotHeaderAndValue->setVisible(true);
    m_pTotalPotHeader->setVisible(true);
    m_pTotalPotValue->setVisible(true);
    m_pTotalPotBackground->setVisible(true);

    const bool capped = pModel->GetTableConfigBits().testFlag(GameDefines::TC_BET_CAP);
    if (capped) {
        // The first amount is the whole cap and the second what is left of it: a cap of 100 with
        // 30 used shows 100 and 70. Both the value item and the combined item carry the same two
        // markers.
        const quint32 maxCap = pModel->GetMaxBetCap();
        const QString money1 = Globals::MoneyToString(pModel->GetMoneyType(), maxCap, true);
        const QString money2 =
            Globals::MoneyToString(pModel->GetMoneyType(), maxCap - pModel->GetCurrentBetCap(), true);
        for (CSceneTextItem* pItem : {m_pCapValue.get(), m_pCapHeaderAndValue.get()}) {
            pItem->SetPlaceholder(QStringLiteral("#money1#"), money1);
            pItem->SetPlaceholder(QStringLiteral("#money2#"), money2);
        }
    }
    // Set on each pass and not only for capped tables, so that cap items shown earlier disappear
    // when the config bit is gone.
    m_pCapHeaderAndValue->setVisible(capped);
    m_pCapHeader->setVisible(capped);
    m_pCapValue->setVisible(capped);
    m_pCapBackground->setVisible(capped);
}

void CBackground::UpdateDealerMessage()
{
    const CGameModel* pModel = GetGameModel();
    Show(m_pDealerMessage.get(), pModel ? pModel->GetDealerMessage() : QString());
}

void CBackground::UpdateMyHandStrength()
{
    const CGameModel* pModel = GetGameModel();
    // The strength is also a part of the dealer's sentences, so its text is
    // lower case; shown alone it starts with a capital as the other texts.
    QString text = pModel ? pModel->GetMyHandStrengthMessage() : QString();
    // An empty text has no first character to index, so this test must come first.
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    Show(m_pHandStrength.get(), text);
}

void CBackground::UpdateTableMessage()
{
    QString text;
    if (const CGameModel* pModel = GetGameModel()) {
        text = pModel->GetTableMessage();
    } else {
        // Without a model there is no table number to show, so its placeholder is replaced by
        // nothing.
        CTranslationItem item;
        item.SetTranslationKey(QStringLiteral("CONNECT_TO_TABLE"), QStringLiteral("CORE"));
        item.SetPlaceholder(QStringLiteral("##tableid#"), QString());
        text = item.GetTranslatedText();
    }
    Show(m_pTableMessage.get(), text);
    // The backdrop follows the text; otherwise an empty message would leave a bare box on the
    // table.
    m_pTableMessageBackground->setVisible(!text.isEmpty());
}

void CBackground::UpdateBackground()
{
    if (CTableCustomView* pView = GetView()) {
        const CPokerTableConfig::SBackground* pBackground = CPokerTableConfig::GetInstance()->GetBackground(-1);
        if (pBackground && !pBackground->strPath.isEmpty()) {
            // Returns only when there is a picture to set. No view, no background and an empty
            // path all fall through to the Reset below.
            m_pFloor->SetPixmapPath(pBackground->strPath, pView->m_Settings.dBgScale);
            return;
        }
    }
    m_pFloor->Reset();
}

// The names become part of a layout alias, so their spelling must match the layouts. GT_NOBADBEAT
// shares the picture of GT_HOLDEM.
QString CBackground::GameTypeName(int gameType)
{
    switch (gameType) {
    case GlobalDefines::GT_HOLDEM:
    case GlobalDefines::GT_NOBADBEAT:
        return QStringLiteral("holdem");
    case GlobalDefines::GT_OMAHA:
        return QStringLiteral("omaha");
    case GlobalDefines::GT_OMAHA_HILO:
        return QStringLiteral("omahahilo");
    case GlobalDefines::GT_SEVEN_CARD:
        return QStringLiteral("7cardstud");
    case GlobalDefines::GT_SEVEN_CARD_HILO:
        return QStringLiteral("7cardstudhilo");
    case GlobalDefines::GT_BADUGI:
        return QStringLiteral("badugi");
    case GlobalDefines::GT_SEVEN_CARD_CHOICE:
        return QStringLiteral("7cardchoice");
    case GlobalDefines::GT_2TO7:
        return QStringLiteral("2to7");
    case GlobalDefines::GT_5CARD:
        return QStringLiteral("5card");
    default:
        return QString();
    }
}

void CBackground::UpdateCarpet()
{
    const CGameModel* pModel = GetGameModel();
    // Up to seven seats take the small carpet, eight or more the big one. Without a model the big
    // one is used.
    const bool small = pModel && pModel->GetSeatCount() < 8;
    m_pCarpet->SetAliasParam(QStringLiteral("type"), small ? QStringLiteral("small") : QStringLiteral("big"));
    m_pGameType->SetAliasParam(QStringLiteral("gametype"), pModel ? GameTypeName(pModel->GetGameType()) : QString());
    UpdateLogo();
}

void CBackground::UpdateLogo()
{
    CTableCustomView* pView = GetView();
    // Without a scene there is no scale to ask for, so the logos stay as they are until the next
    // call.
    if (!pView || !pView->GetScene())
        return;
    // The smaller factor serves both directions, which keeps the logo's proportions when the
    // window is stretched one way: 1.5 across and 1.2 down give 1.2.
    const double factor = std::min(pView->GetScene()->GetScaleFactorX(), pView->GetScene()->GetScaleFactorY());
    CBrands* pBrands = CBrands::GetInstance();
    // Any setting other than exactly "small", an empty one included, takes the big logos.
    if (pView->m_Settings.strTableLogo == QLatin1String("small")) {
        m_pLogo->SetPixmap(pBrands->GetLogoTableSmall(factor, factor));
        m_pTopLogo->SetPixmap(pBrands->GetLogoTableTopSmall(factor, factor));
    } else {
        m_pLogo->SetPixmap(pBrands->GetLogoTableBig(factor, factor));
        m_pTopLogo->SetPixmap(pBrands->GetLogoTableTopBig(factor, factor));
    }
}

void CBackground::slot_TableClicked(Qt::MouseButton button, QPoint screenpos, bool down)
{
    // The menu opens on the release of the right button, not on the press.
    if (button != Qt::RightButton || down)
        return;
    CMenu* pMenu = CMenuManager::GetInstance()->GetMenu(QStringLiteral("POKERTABLE_TABLEMENU"));
    if (!pMenu)
        return;
    CTableCustomView* pView = GetView();
    const CCssStyle* pStyle = pView ? pView->GetCurrentStyle() : nullptr;
    // The menu comes from the manager and is not made here, so whatever depends on this table is
    // set before each popup. An empty style sheet is set too, replacing one from an earlier
    // opening.
    pMenu->SetStyleSheet(pStyle ? pStyle->GetStyleSheet() : QString());
    const CGameModel* pModel = GetGameModel();
    // Without a model the id is 0 and both flags below are false.
    pMenu->AddParameter(QStringLiteral("tableid"), pModel ? pModel->GetTableID() : quint32(0));
    pMenu->AddParameter(QStringLiteral("ismyplayer"), pModel && pModel->GetMyPlayer() != CGameModel::NoSeat);
    pMenu->AddParameter(QStringLiteral("ishandhistory"), pModel && pModel->IsHandHistory());
    // A guarded pointer: the menu may outlive the table it was opened over.
    pMenu->AddParameter(QStringLiteral("widgetpointer"), QVariant::fromValue(QPointer<QWidget>(pView)));
    pMenu->popup(screenpos);
}
