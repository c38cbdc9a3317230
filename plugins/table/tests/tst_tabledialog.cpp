#include "CCheckBox.h"
#include "CActionButtons.h"
#include "CButton.h"
#include "CChat.h"
#include "CChatController.h"
#include "CChatDataModel.h"
#include "CCustomScene.h"
#include "CGameModel.h"
#include "CPokerTableConfig.h"
#include "CTableCustomView.h"
#include "CTableDialogController.h"
#include "CTableDialogViewController.h"
#include "CTableElement.h"
#include "CTableFixture.h"
#include "CSettings.h"
#include "CTestStores.h"
#include "Pathes.h"
#include "CTranslation.h"
#include "CPlayerMenu.h"
#include "CUserInfo.h"
#include "SignalHelpers.h"

#include "CDealCards.h"
#include "CMoveChips.h"
#include "CPlayerBox.h"
#include "CSeatMarkers.h"
#include "CScenePixmapItem.h"
#include "CSceneTextItem.h"
#include "CBeam.h"
#include "CTableMainWindowController.h"
#include "PlayerBoxView.h"
#include "PlayerDisplayHelper.h"
#include "TableInformationPacket.h"

#include <QGraphicsItem>
#include <QImage>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace GameDefines;

namespace {
// The element names a table has, for the elements this build holds.
QStringList Expected(const QStringList& always, const QStringList& elements, const QStringList& menus, int boxes)
{
    QStringList names = always + elements + menus;
    for (int seat = 0; seat < boxes; ++seat)
        names << QStringLiteral("playerbox%1").arg(seat);
    names.sort();
    return names;
}

QStringList NoModelNames()
{
    QStringList pots;
    for (int pot = 0; pot < 9; ++pot)
        pots << QStringLiteral("potstack%1").arg(pot);
    return Expected({"background", "tablecards", "rake"}, QStringList{"buttons"} + pots, {}, 0);
}

QStringList LiveNames(bool dealerChip, bool beam, int boxes)
{
    QStringList always{"chat", "currentplayerlight", "actionbuttons", "jackpot"};
    if (dealerChip)
        always << "dealerchip";
    if (beam)
        always << "beam";
    QStringList names = NoModelNames() + Expected(always, {"gameinfo", "tourninfo", "dealcards", "movechips"},
                                                  {"icons"}, boxes);
    names.sort();
    return names;
}

QStringList Sorted(QStringList names)
{
    names.sort();
    return names;
}

QString SubThemeId()
{
    const CPokerTableConfig::SSubTheme* subTheme = CPokerTableConfig::GetInstance()->GetSubTheme(-1);
    return subTheme ? subTheme->strElementId : QString();
}

// The variable ids with the current sub-theme's element id, when it has one.
QStringList VariableWith(QStringList ids)
{
    if (!SubThemeId().isEmpty())
        ids << SubThemeId();
    return ids;
}

// An element of the scene that counts the rotations reaching it.
class CProbe : public CTableElement
{
public:
    using CTableElement::CTableElement;
    void UpdateItem() override {}
    void TableRotationChanged() override { ++rotations; }
    int rotations = 0;
};

// What a person sees of a scene: every shown item that draws something,
// with its entry, place, size, depth, opacity, picture and text, sorted (the
// order items were made in is no matter). Containers draw nothing: their
// places are in their items'.
QStringList ShownItems(CTableDialogViewController* v)
{
    QStringList lines;
    for (CSceneElement* pElement : v->GetView()->GetScene()->GetRegisteredItems()) {
        const QGraphicsItem* pItem = pElement->GetGraphicsItem();
        const auto* pText = dynamic_cast<const CSceneTextItem*>(pElement);
        const auto* pPixmap = dynamic_cast<const CScenePixmapItem*>(pElement);
        if (!pItem->isVisible() || pElement->GetElementType() == QLatin1String("ContainerItem") ||
            (pText && pText->GetDisplayText().isEmpty()) || (pPixmap && pPixmap->GetShownPixmap().isNull()))
            continue;
        const QRectF r = pItem->sceneBoundingRect();
        QString line = QStringLiteral("%1 %2 (%3,%4 %5x%6) z%7 o%8")
                           .arg(pElement->GetAlias(), pElement->GetElementType())
                           .arg(r.x())
                           .arg(r.y())
                           .arg(r.width())
                           .arg(r.height())
                           .arg(pItem->zValue())
                           .arg(pItem->effectiveOpacity());
        if (pText)
            line += QStringLiteral(" text=") + pText->GetDisplayText();
        if (pPixmap) {
            const QImage image = pPixmap->GetShownPixmap().toImage();
            line += QStringLiteral(" pixmap=%1x%2:%3")
                        .arg(image.width())
                        .arg(image.height())
                        .arg(qHashBits(image.constBits(), size_t(image.sizeInBytes())));
        }
        lines << line;
    }
    lines.sort();
    return lines;
}

// One table's scene as the table window holds it.
struct SScene
{
    QWidget host; // the table window's widget that holds the scene
    std::unique_ptr<CGameModel> model;
    std::unique_ptr<CTableDialogController> dialog;

    explicit SScene(quint32 tableId = 1001, quint8 seats = 6, GlobalDefines::GameType type = GlobalDefines::GT_HOLDEM)
        : model(new CGameModel(tableId)), dialog(new CTableDialogController(nullptr, tableId))
    {
        dialog->SetParentWidget(&host);
        model->SetSeatCount(seats);
        model->SetGameType(type);
        model->SetMaxPlayerCards(type == GlobalDefines::GT_SEVEN_CARD ? 7 : 2);
        model->SetTableName(QStringLiteral("Oak"));
    }
    ~SScene()
    {
        dialog.reset();
        SpinEventLoop();
    }
    CTableDialogViewController* View() const { return dialog->GetViewController(); }
    QStringList Names() const { return Sorted(View()->GetElementNames()); }
};
} // namespace

// The table's signal hub and the scene it drives: which elements a table
// has, which notices reach them, and where the chat lives.
class TestTableDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void elementSet_data();
    void elementSet();
    void subThemeIdComesThird();
    void sceneWaitsForItsWindow();
    void studThenHoldem();
    void tenSeatsToSix();
    void newSeatCountPlacesAsAFreshScene();
    void droppedBoxFollowsNoLayout();
    void droppedBoxLeavesTheScenesPasses();
    void modelGuards();
    void takeSeat_data();
    void takeSeat();
    void indicesOutOfRangeAreIgnored();
    void ownFoldedCards_data();
    void ownFoldedCards();
    void chatSwap_data();
    void chatSwap();
    void newTableInformationReachesTheChat_data();
    void newTableInformationReachesTheChat();
    void rotationReachesEveryElement();
    void rotationMovesEveryElement_data();
    void rotationMovesEveryElement();
    void handStartDrawsTheSceneOnce();
    void installAfterOthersShowsWhatAFreshOneShows_data();
    void installAfterOthersShowsWhatAFreshOneShows();
    void aSeatsBoxComesBackWithTheSeat();
    void setAsideBoxComesBackAsAFreshOne_data();
    void setAsideBoxComesBackAsAFreshOne();
    void closeMidFlightThenLanguageChange();

private:
    std::unique_ptr<CTableTestEnvironment> m_pEnv;
};

void TestTableDialog::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnv->IsValid());
    CTableDialogController::RegisterMetaTypes();
}

void TestTableDialog::cleanupTestCase()
{
    CChatDataModel::DestroyInstances();
    m_pEnv.reset();
}

void TestTableDialog::cleanup()
{
    SpinEventLoop();
    CChatDataModel::DestroyInstances();
    CUserInfo::GetInstance()->SetLoggedIn(QString());
}

void TestTableDialog::elementSet_data()
{
    QTest::addColumn<quint32>("tableId");
    QTest::addColumn<int>("seats");
    QTest::addColumn<int>("type"); // 0: no model
    QTest::addColumn<bool>("replay");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("variable");

    QTest::newRow("no model") << 1001u << 0 << 0 << false << NoModelNames() << QStringList{"9x0", "9x2"};
    QTest::newRow("6-seat hold'em") << 1001u << 6 << int(GlobalDefines::GT_HOLDEM) << false << LiveNames(true, false, 6)
                                    << QStringList{"6x0", "6x2"};
    QTest::newRow("seven card stud") << 1001u << 6 << int(GlobalDefines::GT_SEVEN_CARD) << false
                                     << LiveNames(false, false, 6) << QStringList{"6x0", "6x7"};
    QTest::newRow("beam table") << 0x30000001u << 10 << int(GlobalDefines::GT_HOLDEM) << false
                                << LiveNames(true, true, 10) << QStringList{"10x0", "10x2"};
    QTest::newRow("top bits 2: no beam") << 0x20000001u << 10 << int(GlobalDefines::GT_HOLDEM) << false
                                         << LiveNames(true, false, 10) << QStringList{"10x0", "10x2"};
    // A replay: no chat, action area, beam, information, light, dealing,
    // chips or jackpot; its icons size the hand-history window.
    QTest::newRow("replay") << 0x30000001u << 6 << int(GlobalDefines::GT_HOLDEM) << true
                            << Sorted(NoModelNames() + Expected({"dealerchip"}, {}, {"icons"}, 6))
                            << QStringList{"6x0", "6x2"};
}

void TestTableDialog::elementSet()
{
    QFETCH(quint32, tableId);
    QFETCH(int, seats);
    QFETCH(int, type);
    QFETCH(bool, replay);
    QFETCH(QStringList, names);
    QFETCH(QStringList, variable);

    SScene scene(tableId, quint8(seats), GlobalDefines::GameType(type));
    scene.model->SetIsHandHistory(replay);
    if (type != 0)
        scene.dialog->SetGameModel(scene.model.get());
    QCOMPARE(scene.View()->GetVariableElements(), VariableWith(variable));
    QCOMPARE(scene.Names(), names);
    // A refresh keeps the set.
    scene.dialog->Init();
    QCOMPARE(scene.Names(), names);
}

// A sub-theme with an element id adds it after the seat and card ids, and
// choosing the sub-theme refreshes the table at once.
void TestTableDialog::subThemeIdComesThird()
{
    CPokerTableConfig* config = CPokerTableConfig::GetInstance();
    int withId = -1;
    for (int i = 0; i < config->GetSubThemeCount() && withId < 0; ++i)
        if (!config->GetSubTheme(i)->strElementId.isEmpty())
            withId = i;
    QVERIFY2(withId >= 0, "the shipped table theme has a sub-theme with an element id");
    const int before = config->GetSelectedSubTheme();
    SScene scene;
    scene.dialog->SetGameModel(scene.model.get());
    config->SetSubTheme(withId);
    QCOMPARE(scene.View()->GetVariableElements(),
             (QStringList{"6x0", "6x2", config->GetSubTheme(withId)->strElementId}));
    config->SetSubTheme(before);
    QCOMPARE(scene.View()->GetVariableElements(), VariableWith({"6x0", "6x2"}));
}

// Nothing is built, drawn or sounded for a scene its window has not placed.
void TestTableDialog::sceneWaitsForItsWindow()
{
    CGameModel model(1001);
    model.SetSeatCount(6);
    model.SetGameType(GlobalDefines::GT_HOLDEM);
    model.SetMaxPlayerCards(2);
    CTableDialogController dialog(nullptr, 1001);
    dialog.SetGameModel(&model);
    QVERIFY(dialog.GetViewController()->GetElementNames().isEmpty());
    QCOMPARE(dialog.GetViewController()->GetVariableElements(), VariableWith({"6x0", "6x2"}));
    QWidget host;
    dialog.SetParentWidget(&host);
    QCOMPARE(Sorted(dialog.GetViewController()->GetElementNames()), LiveNames(true, false, 6));
    QCOMPARE(dialog.GetWidget(), &host);
    dialog.SetGameModel(nullptr);
}

void TestTableDialog::studThenHoldem()
{
    SScene scene(1001, 6, GlobalDefines::GT_SEVEN_CARD);
    scene.dialog->SetGameModel(scene.model.get());
    QVERIFY(!scene.View()->GetDealerChip());
    scene.model->SetGameType(GlobalDefines::GT_HOLDEM);
    scene.dialog->Init();
    QVERIFY(scene.View()->GetDealerChip());
    // Without a model there is no dealer button either.
    scene.dialog->SetGameModel(nullptr);
    QVERIFY(!scene.View()->GetDealerChip());
}

void TestTableDialog::tenSeatsToSix()
{
    SScene scene(1001, 10);
    scene.dialog->SetGameModel(scene.model.get());
    QList<QPointer<CPlayerBox>> kept;
    QList<QPointer<CPlayerBox>> aside;
    for (quint8 seat = 0; seat < 10; ++seat)
        (seat < 6 ? kept : aside) << QPointer<CPlayerBox>(scene.View()->GetPlayerBox(seat));
    auto next = std::make_unique<CGameModel>(1001);
    next->SetSeatCount(6);
    next->SetGameType(GlobalDefines::GT_HOLDEM);
    scene.dialog->SetGameModel(next.get());
    // The boxes of the lost seats leave the scene's places at once ...
    for (quint8 seat = 6; seat < 10; ++seat)
        QVERIFY(!scene.View()->GetPlayerBox(seat));
    // ... so a notice for their seats reaches nobody while they wait aside
    // for their seats' return.
    scene.dialog->emit_PlayerMoneyChanged(7);
    SpinEventLoop();
    for (int i = 0; i < 6; ++i)
        QVERIFY(kept.at(i) && scene.View()->GetPlayerBox(quint8(i)) == kept.at(i));
    for (const QPointer<CPlayerBox>& box : aside)
        QVERIFY(box && !box->m_Name.GetScene());
    scene.dialog->SetGameModel(scene.model.get());
    scene.dialog->SetGameModel(nullptr);
    scene.model.swap(next);
}

// Another seat count and another own seat (a turned table) move the kept
// boxes to new places in a new layout: they end as a scene built for that
// table from the start has them.
void TestTableDialog::newSeatCountPlacesAsAFreshScene()
{
    const auto seated = [](quint32 tableId, quint8 seats, quint8 mine) {
        auto model = std::make_unique<CGameModel>(tableId);
        model->SetSeatCount(seats);
        model->SetGameType(GlobalDefines::GT_HOLDEM);
        model->SetMaxPlayerCards(2);
        model->PresetMyPlayer(mine, 0);
        model->PresetMyPlayer(mine, model->PreferredRotation());
        return model;
    };
    SScene moved(1001, 10);
    moved.model = seated(1001, 10, 7);
    moved.dialog->SetGameModel(moved.model.get());
    SpinEventLoop();
    auto six = seated(1001, 6, 2);
    QVERIFY(six->GetTableRotation() != moved.model->GetTableRotation());
    moved.dialog->SetGameModel(six.get());
    SpinEventLoop();

    SScene fresh(1002, 6);
    fresh.model = seated(1002, 6, 2);
    fresh.dialog->SetGameModel(fresh.model.get());
    SpinEventLoop();
    for (quint8 seat = 0; seat < 6; ++seat) {
        CPlayerBox* pMoved = moved.View()->GetPlayerBox(seat);
        CPlayerBox* pFresh = fresh.View()->GetPlayerBox(seat);
        QVERIFY(pMoved && pFresh);
        QCOMPARE(pMoved->GetDisplayPosition(), pFresh->GetDisplayPosition());
        QVERIFY(pMoved->m_Seat.GetBaseData() && pMoved->m_Name.GetBaseData());
        const QList<QPair<CSceneElement*, CSceneElement*>> items{
            {&pMoved->m_Seat, &pFresh->m_Seat}, {&pMoved->m_Name, &pFresh->m_Name},
            {&pMoved->m_OpenBackground, &pFresh->m_OpenBackground}, {&pMoved->m_CardBack[0], &pFresh->m_CardBack[0]},
            {&pMoved->m_BetValue, &pFresh->m_BetValue}, {&pMoved->m_AvatarCartoon, &pFresh->m_AvatarCartoon}};
        for (const auto& item : items) {
            const QString what = QStringLiteral("seat %1 %2").arg(seat).arg(item.second->GetAlias());
            QVERIFY2(item.first->GetAlias() == item.second->GetAlias(), qPrintable(what));
            // The views share one parse of each layout: the very same entry.
            QVERIFY2(item.first->GetBaseData() == item.second->GetBaseData(), qPrintable(what));
            QVERIFY2(item.first->GetOrginalPositionRect() == item.second->GetOrginalPositionRect(), qPrintable(what));
        }
        for (auto button : {&CPlayerBox::SeatButton, &CPlayerBox::OpenButton, &CPlayerBox::CartoonAvatarButton}) {
            CScenePixmapObject& moved = (pMoved->*button)()->Picture();
            CScenePixmapObject& fresh = (pFresh->*button)()->Picture();
            QCOMPARE(moved.GetAlias(), fresh.GetAlias());
            QCOMPARE(moved.GetBaseData(), fresh.GetBaseData());
        }
    }
    moved.dialog->SetGameModel(nullptr);
    moved.model.swap(six);
}

// A dropped box waits for the next turn to go; a layout change meanwhile (the
// next hand's seat count) must not place it again: on the smaller table its
// seat number would land on a live seat's place.
void TestTableDialog::droppedBoxFollowsNoLayout()
{
    SScene scene(1001, 10);
    scene.dialog->SetGameModel(scene.model.get());
    QPointer<CPlayerBox> dropped = scene.View()->GetPlayerBox(9);
    QVERIFY(dropped);
    const QString place = dropped->m_Name.GetAlias();
    auto six = std::make_unique<CGameModel>(1001);
    six->SetSeatCount(6);
    six->SetGameType(GlobalDefines::GT_HOLDEM);
    scene.dialog->SetGameModel(six.get());
    QVERIFY(dropped && !scene.View()->GetPlayerBox(9));
    auto eight = std::make_unique<CGameModel>(1001);
    eight->SetSeatCount(8);
    eight->SetGameType(GlobalDefines::GT_HOLDEM);
    scene.dialog->SetGameModel(eight.get());
    QVERIFY(dropped);
    QCOMPARE(dropped->m_Name.GetAlias(), place);
    QVERIFY(scene.View()->GetPlayerBox(1)->m_Name.GetAlias() != place);
    SpinEventLoop();
    // Kept aside for the seat's return, still bound to nothing new.
    QVERIFY(dropped && !scene.View()->GetPlayerBox(9));
    QCOMPARE(dropped->m_Name.GetAlias(), place);
    QVERIFY(!dropped->m_Name.GetScene());
    scene.dialog->SetGameModel(nullptr);
}

// The boxes of seats a smaller table lacks go before its layout comes: it
// rebinds none of their items (some fifty a seat), and no later pass of the
// scene reaches them while they wait to go.
void TestTableDialog::droppedBoxLeavesTheScenesPasses()
{
    // A seated player's box has his menu, whose items go with the box.
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    SScene scene(1001, 10);
    scene.model->SetPlayer(9, QStringLiteral("bob"));
    scene.model->SetPlayerState(9, quint16(PS_SEAT | PS_OCCUPIED));
    scene.dialog->SetGameModel(scene.model.get());
    CCustomScene* pScene = scene.View()->GetView()->GetScene();
    QPointer<CPlayerBox> dropped = scene.View()->GetPlayerBox(9);
    CPlayerBox* pKept = scene.View()->GetPlayerBox(5);
    QVERIFY(dropped && pKept);
    QPointer<CPlayerMenu> pMenu = qobject_cast<CPlayerMenu*>(dropped->GetPlayerMenu());
    QVERIFY(pMenu);
    const QList<CSceneElement*> items{&dropped->m_Name, &dropped->m_Seat, &dropped->m_CardBack[0],
                                      &dropped->SeatButton()->Picture(), &dropped->OpenButton()->Text()};
    const QList<CSceneElement*> menuItems{&pMenu->Background(), &pMenu->Tag(1), &pMenu->NotesText()};
    for (CSceneElement* item : menuItems)
        QVERIFY(pScene->IsRegistered(item));
    QList<CBaseData*> entries;
    for (CSceneElement* item : items) {
        QVERIFY(pScene->IsRegistered(item));
        entries << item->GetBaseData();
    }
    QVERIFY(entries.first());
    auto six = std::make_unique<CGameModel>(1001);
    six->SetSeatCount(6);
    six->SetGameType(GlobalDefines::GT_HOLDEM);
    scene.dialog->SetGameModel(six.get());
    // The menu goes with the player who left; a box kept aside makes its
    // menu anew for whoever takes the seat.
    QVERIFY(dropped && !pMenu);
    for (int i = 0; i < items.size(); ++i) {
        const QString what = items.at(i)->GetAlias();
        QVERIFY2(!pScene->IsRegistered(items.at(i)) && !items.at(i)->GetGraphicsItem()->scene(), qPrintable(what));
        QVERIFY2(items.at(i)->GetBaseData() == entries.at(i), qPrintable(what));
    }
    QVERIFY(pScene->IsRegistered(&pKept->m_Name) && pScene->IsRegistered(&pKept->SeatButton()->Picture()));
    SpinEventLoop();
    QVERIFY(dropped && !pScene->IsRegistered(&dropped->m_Name));
    scene.dialog->SetGameModel(nullptr);
}

void TestTableDialog::modelGuards()
{
    SScene scene;
    QSignalSpy actions(scene.dialog.get(), &CTableDialogController::signal_PlayerAction);
    QSignalSpy mine(scene.dialog.get(), &CTableDialogController::signal_MyPlayerChanged);
    const QStringList before = scene.Names();
    scene.dialog->emit_PlayerAction(2, MT_BET, QStringLiteral("Bet"));
    QCOMPARE(actions.count(), 0);
    scene.dialog->emit_MyPlayerChanged();
    QCOMPARE(mine.count(), 1); // reaches the scene, which has no model to act on
    QCOMPARE(scene.Names(), before);
    scene.dialog->SetGameModel(scene.model.get());
    scene.dialog->emit_PlayerAction(2, MT_BET, QStringLiteral("Bet"));
    QCOMPARE(actions.count(), 1);
}

void TestTableDialog::takeSeat_data()
{
    QTest::addColumn<int>("mySeat");
    QTest::addColumn<quint8>("clicked");
    QTest::addColumn<bool>("asks");
    QTest::newRow("free seat while watching") << 255 << quint8(1) << true;
    QTest::newRow("occupied seat while watching") << 255 << quint8(2) << false;
    QTest::newRow("free seat while seated") << 2 << quint8(1) << false;
}

void TestTableDialog::takeSeat()
{
    QFETCH(int, mySeat);
    QFETCH(quint8, clicked);
    QFETCH(bool, asks);
    SScene scene;
    scene.model->SetPlayer(2, QStringLiteral("bob"));
    if (mySeat != 255)
        scene.model->SetMyPlayer(quint8(mySeat));
    scene.dialog->SetGameModel(scene.model.get());
    QSignalSpy taken(scene.dialog.get(), &CTableDialogController::signal_TakeSeat);
    emit scene.View()->signal_PlayerAreaClicked(clicked);
    QCOMPARE(taken.count(), asks ? 1 : 0);
    if (asks)
        QCOMPARE(taken.at(0).at(0).value<quint8>(), clicked);
}

void TestTableDialog::indicesOutOfRangeAreIgnored()
{
    SScene scene(1001, 10);
    scene.model->SetPlayer(3, QStringLiteral("bob"));
    scene.dialog->SetGameModel(scene.model.get());
    const QStringList before = scene.Names();
    CTableDialogController* d = scene.dialog.get();
    CTableDialogViewController* v = scene.View();
    // What every box shows; a seat cut to 8 bits (256 to 0) would change box 0.
    const auto boxes = [v] {
        QStringList lines;
        for (quint8 seat = 0; seat < 10; ++seat)
            lines << PlayerBoxView::Line(*v->GetPlayerBox(seat));
        return lines;
    };
    const QStringList shown = boxes();
    for (quint8 seat : {quint8(10), quint8(200), quint8(255)}) {
        d->emit_PlayerMoneyChanged(seat);
        d->emit_PlayerStateChanged(seat);
        d->emit_UpdatePlayerBet(seat);
        d->emit_UpdatePlayerCards(seat);
        d->emit_UpdatePlayerCard(seat, 1);
        d->emit_PlayerAction(seat, MT_FOLD, QString());
        d->emit_PlayerToolTipChanged(seat);
        d->emit_ExchangeCardCountChanged(seat);
        d->emit_UpdatePlayerCardSelectionMode(seat);
        v->slot_ChangePlayerCard(seat, 0, 12, CardEffectFlags());
        v->slot_ChangePlayerBet(seat, 100);
        v->slot_ChangePlayerMoney(seat, 100);
        v->slot_ChangeAnimChips(seat, 100);
    }
    for (quint8 pot : {quint8(9), quint8(255)}) {
        d->emit_UpdatePot(pot);
        v->slot_ChangePot(pot, 500);
    }
    for (quint32 seat : {10u, 256u, 0x7fffffffu, 0xffffffffu})
        v->slot_NewPlayerChat(seat, QStringLiteral("hi"));
    QVERIFY(!v->GetPlayerBox(10) && !v->GetPlayerBox(255) && !v->GetPotStack(9));
    QCOMPARE(scene.Names(), before);
    QCOMPARE(boxes(), shown);
    // The same calls for a seat of the table do show.
    v->slot_NewPlayerChat(3u, QStringLiteral("hi"));
    v->slot_ChangePlayerBet(3, 100);
    QVERIFY(PlayerBoxView::Line(*v->GetPlayerBox(3)).endsWith(QStringLiteral(" chat=hi")));
    QVERIFY(PlayerBoxView::Line(*v->GetPlayerBox(3)) != shown.at(3));
}

void TestTableDialog::ownFoldedCards_data()
{
    QTest::addColumn<int>("seat");
    QTest::addColumn<bool>("inHand");
    QTest::addColumn<int>("dealer");
    QTest::addColumn<bool>("replay");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("box"); // the box's first card
    // Seat 2 is the user's: model card 12, folded card 40; seat 3 holds 7.
    QTest::newRow("own folded, hand running") << 2 << false << 0 << false << 40 << "40";
    QTest::newRow("own folded, hand over") << 2 << false << 255 << false << 12 << "12";
    QTest::newRow("own, still in the hand") << 2 << true << 0 << false << 12 << "12";
    QTest::newRow("own folded in a replay") << 2 << false << 0 << true << 12 << "12";
    QTest::newRow("another seat") << 3 << false << 0 << false << 7 << "7";
}

void TestTableDialog::ownFoldedCards()
{
    QFETCH(int, seat);
    QFETCH(bool, inHand);
    QFETCH(int, dealer);
    QFETCH(bool, replay);
    QFETCH(int, shown);
    QFETCH(QString, box);
    CGameModel model(1001);
    model.SetSeatCount(6);
    model.SetMaxPlayerCards(2);
    model.SetPlayer(2, QStringLiteral("me"));
    model.SetPlayer(3, QStringLiteral("bob"));
    model.SetMyPlayer(2);
    model.SetPlayerState(2, inHand ? PlayerStates(PS_OCCUPIED | PS_IN_HAND) : PlayerStates(PS_OCCUPIED));
    model.SetPlayerCard(2, 0, 12);
    model.SetPlayerFoldedCard(0, 40);
    model.SetPlayerCard(3, 0, 7);
    model.SetPlayerState(3, PlayerStates(PS_OCCUPIED | PS_IN_HAND));
    model.SetDealerChipPlayer(quint8(dealer));
    model.SetIsHandHistory(replay);
    QCOMPARE(int(CTableDialogViewController::PlayerCardShown(model, quint8(seat), 0)), shown);

    // And through the scene: the notice reaches the box of that seat.
    SScene scene;
    scene.dialog->SetGameModel(&model);
    CPlayerBox* shownBox = scene.View()->GetPlayerBox(quint8(seat));
    QVERIFY(shownBox);
    shownBox->SetPlayerCard(0, CGameModel::NoCard, {});
    QCOMPARE(PlayerBoxView::Cards(*shownBox).at(0), QStringLiteral("-"));
    scene.dialog->emit_UpdatePlayerCard(quint8(seat), 0);
    QCOMPARE(PlayerBoxView::Cards(*shownBox).at(0), box);
    // A whole reload of the box chooses alike.
    shownBox->SetPlayerCard(0, CGameModel::NoCard, {});
    scene.dialog->emit_UpdatePlayerCards(quint8(seat));
    QCOMPARE(PlayerBoxView::Cards(*shownBox).at(0), box);
    scene.dialog->SetGameModel(nullptr);
}

void TestTableDialog::chatSwap_data()
{
    QTest::addColumn<bool>("showChat");
    QTest::newRow("undock button") << false;
    QTest::newRow("show-chat button") << true;
}

void TestTableDialog::chatSwap()
{
    QFETCH(bool, showChat);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    SScene scene;
    scene.dialog->SetGameModel(scene.model.get());
    QPointer<CChat> docked = scene.View()->GetDockedChat();
    QVERIFY(docked);
    scene.dialog->emit_AddChatMessage(CT_ADMIN_NORMAL, QString(), [] {
        CTranslationItem item;
        item.SetText(QStringLiteral("welcome"));
        return item;
    }());
    QCOMPARE(docked->GetChatBox()->toPlainText(), QStringLiteral("Admin: welcome"));

    // Either button: the window opens on a later turn.
    (showChat ? docked->GetShowChatButton() : docked->GetUndockButton())->Click();
    QTRY_VERIFY_WITH_TIMEOUT(scene.View()->GetChatWindow(), 10000);
    QVERIFY(!docked && !scene.View()->GetDockedChat());
    QPointer<CChatController> window = scene.View()->GetChatWindow();
    QCOMPARE(window->GetWindowTitle().GetTranslatedText(), QStringLiteral("Oak (1001)"));
    QCOMPARE(window->GetChatView()->GetChatBox()->toPlainText(), QStringLiteral("Admin: welcome"));
    SpinEventLoop();
    QVERIFY(window && !scene.View()->GetDockedChat()); // the swap settles

    // Closing the window docks the chat again, with the same lines.
    window->deleteLater();
    QTRY_VERIFY_WITH_TIMEOUT(scene.View()->GetDockedChat(), 10000);
    QVERIFY(!scene.View()->GetChatWindow());
    QCOMPARE(scene.View()->GetDockedChat()->GetChatBox()->toPlainText(), QStringLiteral("Admin: welcome"));
    SpinEventLoop();
    QVERIFY(!scene.View()->GetChatWindow());
}

void TestTableDialog::newTableInformationReachesTheChat_data()
{
    QTest::addColumn<bool>("window");
    QTest::newRow("docked chat") << false;
    QTest::newRow("chat window") << true;
}

// A new table information replaces the window's model and deletes the old
// one: the chat, docked or in its window, works on with the new model.
void TestTableDialog::newTableInformationReachesTheChat()
{
    QFETCH(bool, window);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    CTableFixture t;
    t.Window()->ShowWindow(true);
    QVERIFY(t.Window()->ProcessPacket(BuildTableInformation(STableInformationSpec())));
    CTableDialogViewController* v = t.Dialog()->GetViewController();
    if (window) {
        v->slot_ShowUiChat();
        SpinEventLoop();
        QVERIFY(v->GetChatWindow() && !v->GetDockedChat());
    } else {
        QVERIFY(v->GetDockedChat() && !v->GetChatWindow());
    }
    const CGameModel* first = t.Window()->GetGameModel();
    STableInformationSpec next;
    next.nicknames = QStringList{"", "erin", "", "", "frank", ""};
    QVERIFY(t.Window()->ProcessPacket(BuildTableInformation(next)));
    QVERIFY(t.Window()->GetGameModel() != first);
    QCOMPARE(CChatDataModel::GetInstance(t.TableID())->GetPlayerNickList(),
             (QStringList{QStringLiteral("erin"), QStringLiteral("frank")}));

    // Erin's line finds her seat in the new model and shows over her box.
    QVERIFY(t.Window()->ProcessPacket(CTableFixture::TablePacket(t.TableID(), "TCHT")
                                          .U16(2).Raw("hi").U32(0).Latin1("erin", 12).U16(0)));
    QTRY_VERIFY_WITH_TIMEOUT(PlayerBoxView::Line(*v->GetPlayerBox(1)).endsWith(QStringLiteral(" chat=hi")), 10000);
    QVERIFY(!PlayerBoxView::Line(*v->GetPlayerBox(0)).endsWith(QStringLiteral(" chat=hi")));
}

void TestTableDialog::rotationReachesEveryElement()
{
    SScene scene;
    scene.dialog->SetGameModel(scene.model.get());
    auto* probe = new CProbe(scene.View(), scene.View()->GetView());
    QSignalSpy viewRotations(scene.View()->GetView(), &CTableCustomView::signal_TableRotationChanged);
    emit scene.dialog->signal_TableRotationChanged();
    QCOMPARE(viewRotations.count(), 1);
    QCOMPARE(probe->rotations, 1);
}

void TestTableDialog::rotationMovesEveryElement_data()
{
    QTest::addColumn<int>("position"); // the place the user's seat 2 is turned to
    QTest::newRow("to the first place") << 0;
    QTest::newRow("to place 7") << 7;
    QTest::newRow("to the last place") << 9;
}

// The user turns the table in its window: the box, bet chips, card and chip
// flights, dealer button, light and beam of every seat take the seat's new
// place, and an element of the scene hears the turn once.
void TestTableDialog::rotationMovesEveryElement()
{
    QFETCH(int, position);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    CTableFixture t(0x30000001, 10); // a beam table: the beam turns too
    CGameModel* m = t.Model();
    m->SetGameType(GlobalDefines::GT_HOLDEM);
    m->SetMaxPlayerCards(2);
    m->SetTableName(QStringLiteral("Oak"));
    t.SeatPlayer(2, QStringLiteral("me"), 1000, PlayerStates(PS_OCCUPIED | PS_IN_HAND));
    t.SeatPlayer(5, QStringLiteral("bob"), 1000, PlayerStates(PS_OCCUPIED | PS_IN_HAND));
    m->SetMyPlayer(2);
    m->SetDealerChipPlayer(5);
    m->SetCurrentPlayer(2);
    t.Window()->ShowWindow(true);
    CTableDialogViewController* v = t.Dialog()->GetViewController();
    QVERIFY(v && v->GetBeam() && v->GetDealerChip() && v->GetPlayerBox(9));
    auto* deal = v->findChild<CDealCards*>();
    auto* chips = v->findChild<CMoveChips*>();
    auto* light = v->findChild<CCurrentPlayerLight*>();
    QVERIFY(deal && chips && light);
    auto* probe = new CProbe(v, v->GetView());

    t.Window()->RotateMyPlayerTo(quint8(position));
    const quint8 rotation = m->GetTableRotation();
    QCOMPARE(int(PlayerDisplayHelper::GetRotatedPlayerPos(10, 2, rotation)), position);
    QCOMPARE(probe->rotations, 1);
    const auto place = [rotation](quint8 seat) {
        return QStringLiteral("player%1").arg(PlayerDisplayHelper::GetRotatedPlayerPos(10, seat, rotation) + 1);
    };
    const QString key = QStringLiteral("plyindex");
    for (quint8 seat = 0; seat < 10; ++seat) {
        CPlayerBox* box = v->GetPlayerBox(seat);
        const QString at = QStringLiteral("seat %1").arg(seat);
        QVERIFY2(box->GetDisplayPosition() == PlayerDisplayHelper::GetRotatedPlayerPos(10, seat, rotation),
                 qPrintable(at));
        QVERIFY2(box->m_Name.GetAliasParam(key) == place(seat), qPrintable(at));
        QVERIFY2(box->m_BetValue.GetAliasParam(key) == place(seat), qPrintable(at));
        QVERIFY2(deal->SeatCard(seat).GetAliasParam(key) == place(seat), qPrintable(at));
        QVERIFY2(chips->FlyingChips(seat).GetAliasParam(key) == place(seat), qPrintable(at));
        QVERIFY2(v->GetBeam()->SeatItem(seat).GetAliasParam(key) == place(seat), qPrintable(at));
    }
    QCOMPARE(v->GetDealerChip()->Item().GetAliasParam(key), place(5));
    QCOMPARE(light->Item().GetAliasParam(key), place(2));
    QCOMPARE(v->GetPlayerBox(2)->m_Name.GetAlias(), place(2) + QStringLiteral(".me.playername"));
}

// The room sends a table information before every hand, the game changing
// from hand to hand. The user seated at a turned table: the scene is drawn
// once for each, at the kept turn and with the own seat, and its layout set
// follows the new game's card count at once.
void TestTableDialog::handStartDrawsTheSceneOnce()
{
    CSettings::GetInstance()->SetPreferredSeatIndex6(4, nullptr, false);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("bob"));
    CTableFixture t;
    t.Window()->ShowWindow(true);
    STableInformationSpec spec; // bob at seat 2 of six
    QVERIFY(t.Window()->ProcessPacket(BuildTableInformation(spec)));
    const quint8 rotation = t.Window()->GetGameModel()->GetTableRotation();
    QCOMPARE(int(rotation), 2);
    CTableDialogViewController* v = t.Dialog()->GetViewController();
    QVERIFY(v && v->GetPlayerBox(2));
    auto* probe = new CProbe(v, v->GetView());
    QSignalSpy mine(t.Dialog(), &CTableDialogController::signal_MyPlayerChanged);

    spec.gameCode = "OMNM";
    spec.playerCardCount = 4;
    QVERIFY(t.Window()->ProcessPacket(BuildTableInformation(spec)));
    const CGameModel* m = t.Window()->GetGameModel();
    QCOMPARE(m->GetMaxPlayerCards(), quint8(4));
    QCOMPARE(int(m->GetTableRotation()), int(rotation));
    QCOMPARE(probe->rotations, 0);
    QCOMPARE(mine.count(), 0);
    QCOMPARE(v->GetVariableElements().mid(0, 2), (QStringList{QStringLiteral("6x0"), QStringLiteral("6x4")}));
    const QString place = QStringLiteral("player%1").arg(PlayerDisplayHelper::GetRotatedPlayerPos(6, 2, rotation) + 1);
    QCOMPARE(v->GetPlayerBox(2)->m_Name.GetAlias(), place + QStringLiteral(".me.playername"));
    QVERIFY(PlayerBoxView::Line(*v->GetPlayerBox(2)).startsWith(QStringLiteral("name=bob ")));
    CSettings::GetInstance()->SetPreferredSeatIndex6(-1, nullptr, false);
}

void TestTableDialog::installAfterOthersShowsWhatAFreshOneShows_data()
{
    // Each table information: seat count, game code, cards per player.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("last");
    QTest::newRow("hold'em, omaha, hold'em") << QStringList{"10 HOLD 2", "10 OMNM 4"} << "10 HOLD 2";
    QTest::newRow("ten seats to six") << QStringList{"10 HOLD 2"} << "6 HOLD 2";
    QTest::newRow("six seats to ten, omaha") << QStringList{"6 HOLD 2"} << "10 OMNM 4";
    QTest::newRow("nine, two, nine") << QStringList{"9 HOLD 2", "2 OMNM 4"} << "9 HOLD 2";
    // Changes between layouts met before take what they learnt the first time.
    QTest::newRow("ten, six, ten, six") << QStringList{"10 HOLD 2", "6 HOLD 2", "10 HOLD 2"} << "6 HOLD 2";
    QTest::newRow("six, ten, six, ten, omaha")
        << QStringList{"6 HOLD 2", "10 HOLD 2", "6 OMNM 4", "10 HOLD 2", "6 HOLD 2"} << "10 OMNM 4";
    QTest::newRow("two, nine, two, nine") << QStringList{"2 HOLD 2", "9 OMNM 4", "2 HOLD 2"} << "9 OMNM 4";
    // A fourth number seats the user there: each size turns the table to put
    // that seat at the chosen place, so the kept boxes move with the layout
    // (the seat of the table information before keeps the turn it had: the
    // last one's seat differs from it).
    QTest::newRow("seated, ten to six") << QStringList{"10 HOLD 2 7"} << "6 HOLD 2 2";
    QTest::newRow("seated, six, ten, six elsewhere")
        << QStringList{"6 HOLD 2 2", "10 OMNM 4 7"} << "6 HOLD 2 4";
    QTest::newRow("seated, up and not") << QStringList{"9 HOLD 2 3", "6 HOLD 2"} << "9 HOLD 2 5";
    // The change between two layouts met before, first with nobody seated
    // (every box kept its place), now with the kept boxes moving.
    QTest::newRow("ten to six, seated the second time")
        << QStringList{"10 HOLD 2", "6 HOLD 2", "10 HOLD 2 7"} << "6 HOLD 2 2";
    QTest::newRow("another own seat, same layout") << QStringList{"10 HOLD 2 7"} << "10 HOLD 2 3";
    QTest::newRow("seated, back and forth")
        << QStringList{"10 HOLD 2 7", "6 HOLD 2 2", "10 HOLD 2 7", "6 HOLD 2 5", "2 OMNM 4 1"} << "10 HOLD 2 3";
    // A fifth number moves the empty seats (a fourth "-" seats nobody): the
    // boxes a smaller table set aside come back for other players, empty
    // seats and the user's own.
    QTest::newRow("set aside, back for others") << QStringList{"9 HOLD 2", "2 HOLD 2"} << "9 HOLD 2 - 1";
    QTest::newRow("set aside seated, back as the own seat")
        << QStringList{"9 HOLD 2 3", "2 OMNM 4 1"} << "9 OMNM 4 7 2";
    QTest::newRow("ten, two, six, ten seated elsewhere")
        << QStringList{"10 HOLD 2 8", "2 HOLD 2", "6 OMNM 4 - 1", "10 HOLD 2 4 2"} << "6 HOLD 2 5 1";
    // A game we have no engine for offers nothing, not the waiting list of
    // the full table before.
    QTest::newRow("full table, then a game without engine") << QStringList{"2 HOLD 2 - 2"} << "6 HNBB 2";
}

// A window that took other tables' table informations before shows for the
// last one exactly what a window that took only that table's shows: the
// entries an install carries over from the last layout, the boxes it keeps
// and the ones it makes or drops leave nothing of the tables before.
void TestTableDialog::installAfterOthersShowsWhatAFreshOneShows()
{
    QFETCH(QStringList, before);
    QFETCH(QString, last);
    const auto packet = [](quint32 tableId, const QString& what) {
        const QStringList parts = what.split(QLatin1Char(' '));
        STableInformationSpec spec;
        spec.tableId = tableId;
        spec.seatCount = quint8(parts.at(0).toInt());
        spec.gameCode = parts.at(1).toLatin1();
        spec.playerCardCount = quint8(parts.at(2).toInt());
        const int shift = parts.size() > 4 ? parts.at(4).toInt() : 0;
        spec.nicknames.clear();
        for (int seat = 0; seat < spec.seatCount; ++seat)
            spec.nicknames << ((seat + shift) % 3 == 1 ? QString() : QStringLiteral("p%1").arg(seat + 10 * shift));
        if (parts.size() > 3 && parts.at(3) != QLatin1String("-"))
            spec.nicknames[parts.at(3).toInt()] = QStringLiteral("bob");
        spec.currentPlayer = 0;
        return BuildTableInformation(spec);
    };
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("bob"));
    // Chosen places of our own, the configured ones again afterwards.
    CSettings* pSettings = CSettings::GetInstance();
    struct SChosen
    {
        int (CSettingsBase::*get)() const;
        void (CSettingsBase::*set)(int, const QObject*, bool);
        int place;
        int configured;
    } chosen[] = {{&CSettingsBase::GetPreferredSeatIndex10, &CSettingsBase::SetPreferredSeatIndex10, 5, 0},
                  {&CSettingsBase::GetPreferredSeatIndex9, &CSettingsBase::SetPreferredSeatIndex9, 4, 0},
                  {&CSettingsBase::GetPreferredSeatIndex6, &CSettingsBase::SetPreferredSeatIndex6, 3, 0},
                  {&CSettingsBase::GetPreferredSeatIndex2, &CSettingsBase::SetPreferredSeatIndex2, 1, 0}};
    for (SChosen& c : chosen) {
        c.configured = (pSettings->*c.get)();
        (pSettings->*c.set)(c.place, nullptr, false);
    }
    const auto restore = qScopeGuard([&] {
        for (const SChosen& c : chosen)
            (pSettings->*c.set)(c.configured, nullptr, false);
    });
    CTableFixture used(1001);
    CTableFixture fresh(1002);
    for (CTableFixture* t : {&used, &fresh}) {
        t->Window()->ShowWindow(true);
        SpinEventLoop();
    }
    for (const QString& what : before) {
        QVERIFY(used.Window()->ProcessPacket(packet(1001, what)));
        SpinEventLoop();
    }
    // Both have a hand behind them: a window's first table information
    // differs from the later ones in more than the scene.
    QVERIFY(fresh.Window()->ProcessPacket(packet(1002, last)));
    SpinEventLoop();
    QVERIFY(used.Window()->ProcessPacket(packet(1001, last)));
    QVERIFY(fresh.Window()->ProcessPacket(packet(1002, last)));
    SpinEventLoop();
    CTableDialogViewController* pUsed = used.Dialog()->GetViewController();
    CTableDialogViewController* pFresh = fresh.Dialog()->GetViewController();
    QVERIFY(pUsed && pFresh);
    QCOMPARE(pUsed->GetView()->size(), pFresh->GetView()->size());
    // Both laid out at their size (a loaded machine delays the layout).
    QTRY_VERIFY(!pUsed->GetView()->IsResizeTimerActive() && !pFresh->GetView()->IsResizeTimerActive());
    SpinEventLoop();
    // Pictures and texts that come on a later turn come to both.
    const QStringList shown = ShownItems(pFresh);
    QVERIFY(shown.size() > 20);
    QTRY_COMPARE_WITH_TIMEOUT(ShownItems(pUsed), ShownItems(pFresh), 10000);
}

// A table that loses seats keeps their boxes aside, out of the scene, and
// a seat that comes back takes its box again, drawn for the new player.
void TestTableDialog::aSeatsBoxComesBackWithTheSeat()
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("bob"));
    CTableFixture t;
    t.Window()->ShowWindow(true);
    STableInformationSpec spec;
    spec.seatCount = 9;
    spec.nicknames = QStringList{"p0", "p1", "bob", "", "p4", "p5", "p6", "p7", "p8"};
    QVERIFY(t.Window()->ProcessPacket(BuildTableInformation(spec)));
    CTableDialogViewController* v = t.Dialog()->GetViewController();
    QVERIFY(v && v->GetPlayerBox(7));
    QPointer<CPlayerBox> box = v->GetPlayerBox(7);
    QVERIFY(PlayerBoxView::Line(*box).startsWith(QStringLiteral("name=p7 ")));

    spec.seatCount = 2;
    spec.nicknames = QStringList{"p0", "p1"};
    QVERIFY(t.Window()->ProcessPacket(BuildTableInformation(spec)));
    SpinEventLoop();
    QVERIFY(!v->GetPlayerBox(7));
    QVERIFY(box);
    CCustomScene* pScene = v->GetView()->GetScene();
    QVERIFY(!pScene->IsRegistered(&box->m_Name) && !box->m_Name.GetGraphicsItem()->scene());

    spec.seatCount = 9;
    spec.nicknames = QStringList{"p0", "", "", "p3", "", "", "", "zed", "bob"};
    QVERIFY(t.Window()->ProcessPacket(BuildTableInformation(spec)));
    QCOMPARE(v->GetPlayerBox(7), box.data());
    QCOMPARE(v->findChildren<CPlayerBox*>().size(), 9);
    QVERIFY(pScene->IsRegistered(&box->m_Name) && box->m_Name.GetGraphicsItem()->scene() == pScene);
    QVERIFY(PlayerBoxView::Line(*box).startsWith(QStringLiteral("name=zed ")));
    QVERIFY(v->GetPlayerBox(8)->m_Name.GetAlias().endsWith(QStringLiteral(".me.playername")));
}

void TestTableDialog::setAsideBoxComesBackAsAFreshOne_data()
{
    // What changes while the boxes of seats 2 to 8 wait aside.
    QTest::addColumn<QString>("change");
    QTest::newRow("the language") << "language";
    QTest::newRow("the avatar display mode") << "avatars";
    QTest::newRow("the language and back") << "language and back";
}

// A box set aside hears of no change of language or settings: back with its
// seat it shows what a box made now shows, its texts set once by key (seat
// open, reserved, sitting out, all-in, the bad-beat words) included.
void TestTableDialog::setAsideBoxComesBackAsAFreshOne()
{
    QFETCH(QString, change);
    // A second language whose every text differs from the English one; the
    // service reads the languages when it is made.
    QVERIFY(TestStores::Exec(
        Pathes::LanguageDB(),
        {QStringLiteral("INSERT OR REPLACE INTO tbl_availablelanguages VALUES (4, 'yy', 'Marked')"),
         QStringLiteral("INSERT OR REPLACE INTO tbl_translations SELECT 4, TRL_cArea, TRL_cKey, '~' || "
                        "TRL_cTranslation FROM tbl_translations WHERE TRL_AVL_iID = 2")}));
    CTranslation::DestroyInstance();
    CTranslation::GetInstance();
    CSettings* pSettings = CSettings::GetInstance();
    const int mode = pSettings->GetAvatarDisplayMode();
    pSettings->SetAvatarDisplayMode(CUserInfo::ADM_CartoonAvatars, nullptr, false);
    const auto restore = qScopeGuard([&] {
        pSettings->SetSelectedLanguage(2, nullptr, false);
        pSettings->SetAvatarDisplayMode(mode, nullptr, false);
    });
    // Seats 1, 4 and 7 open, 3 reserved, 5 sitting out, 6 all-in.
    const auto packet = [](quint32 tableId, quint8 seats) {
        using namespace GameDefines;
        const quint16 seated = PS_SEAT | PS_OCCUPIED;
        const QList<quint16> states{seated, PS_SEAT, seated, PS_SEAT | PS_OCCUPIED | PS_RESERVED, PS_SEAT,
                                    seated | PS_SITTING_OUT, seated | PS_BUSTED, PS_SEAT, seated};
        STableInformationSpec spec;
        spec.tableId = tableId;
        spec.seatCount = seats;
        spec.nicknames.clear();
        for (int seat = 0; seat < seats; ++seat)
            spec.nicknames << (states.at(seat) == PS_SEAT ? QString() : QStringLiteral("p%1").arg(seat));
        spec.states = states.mid(0, seats);
        spec.currentPlayer = 0;
        return BuildTableInformation(spec);
    };
    // What a box holds for later besides what it shows: the texts it set by
    // key when it was made, and the avatars it shows.
    const auto held = [](CPlayerBox* box) {
        QStringList texts{QString::number(box->GetUsedAvatarDisplayMode())};
        for (const CSceneTextItem* item : {&box->m_SittingOut, &box->m_OpenText, &box->m_ReservedText, &box->m_AllIn,
                                           &box->m_MainPot, &box->m_SidePot, &box->m_BadBeatText})
            texts << item->GetTranslatedText();
        texts << box->OpenButton()->Text().GetTranslatedText();
        return texts;
    };
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("bob"));
    CTableFixture used(1001);
    CTableFixture fresh(1002);
    for (CTableFixture* t : {&used, &fresh}) {
        t->Window()->ShowWindow(true);
        SpinEventLoop();
    }
    QVERIFY(used.Window()->ProcessPacket(packet(1001, 9)));
    SpinEventLoop();
    QVERIFY(used.Window()->ProcessPacket(packet(1001, 2)));
    SpinEventLoop();
    QCOMPARE(used.Dialog()->GetViewController()->findChildren<CPlayerBox*>().size(), 9);
    if (change.startsWith(QLatin1String("language"))) {
        pSettings->SetSelectedLanguage(4, nullptr, false);
        QCOMPARE(CTranslation::GetInstance()->GetCurrentLanguageID(), 4);
    } else {
        pSettings->SetAvatarDisplayMode(CUserInfo::ADM_NoAvatars, nullptr, false);
    }
    if (change.endsWith(QLatin1String("and back")))
        pSettings->SetSelectedLanguage(2, nullptr, false);
    SpinEventLoop();
    QVERIFY(fresh.Window()->ProcessPacket(packet(1002, 9)));
    SpinEventLoop();
    QVERIFY(used.Window()->ProcessPacket(packet(1001, 9)));
    QVERIFY(fresh.Window()->ProcessPacket(packet(1002, 9)));
    SpinEventLoop();
    CTableDialogViewController* pUsed = used.Dialog()->GetViewController();
    CTableDialogViewController* pFresh = fresh.Dialog()->GetViewController();
    QVERIFY(pUsed && pFresh);
    for (quint8 seat = 0; seat < 9; ++seat) {
        QVERIFY(pUsed->GetPlayerBox(seat) && pFresh->GetPlayerBox(seat));
        QCOMPARE(held(pUsed->GetPlayerBox(seat)), held(pFresh->GetPlayerBox(seat)));
    }
    QTRY_VERIFY(!pUsed->GetView()->IsResizeTimerActive() && !pFresh->GetView()->IsResizeTimerActive());
    SpinEventLoop();
    const QStringList shown = ShownItems(pFresh);
    QVERIFY(shown.size() > 20);
    // The seats' words in the language in force.
    for (const char* item : {".open.text ", ".reserved.text ", ".sittingout ", ".allin "}) {
        const QStringList lines = shown.filter(QLatin1String(item));
        QVERIFY2(!lines.isEmpty(), item);
        QCOMPARE(lines.first().contains(QLatin1String("text=~")), change == QLatin1String("language"));
    }
    QTRY_COMPARE_WITH_TIMEOUT(ShownItems(pUsed), shown, 10000);
}

void TestTableDialog::closeMidFlightThenLanguageChange()
{
    // A second language with the first one's texts, so that the switch below
    // is a real one; the service reads the languages when it is made.
    QVERIFY(TestStores::Exec(Pathes::LanguageDB(),
                             {QStringLiteral("INSERT OR REPLACE INTO tbl_availablelanguages VALUES (3, 'xx', 'Second')"),
                              QStringLiteral("INSERT OR REPLACE INTO tbl_translations SELECT 3, TRL_cArea, TRL_cKey, "
                                             "TRL_cTranslation FROM tbl_translations WHERE TRL_AVL_iID = 2")}));
    CTranslation::DestroyInstance();
    CTranslation::GetInstance();
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    auto scene = std::make_unique<SScene>(1001, 10);
    scene->model->SetPlayer(3, QStringLiteral("bob"));
    scene->dialog->SetGameModel(scene->model.get());
    scene->View()->slot_ShowUiChat(); // the window open, the docked chat on its way out
    scene->dialog->emit_GameIDChanged(12);
    scene->dialog->emit_PlayerStateChanged(3);
    // Two cards fly to seat 3 and its bet to the pot when the table closes.
    DealCardStruct deal;
    deal.seat = 3;
    deal.cardsAfter[0] = deal.cardsAfter[1] = CGameModel::FaceDownCard;
    scene->dialog->emit_MoveCardsToPlayer(deal);
    ChipMoveStruct chips;
    chips.pots[0] = 100;
    chips.money[3] = 900;
    chips.amounts[3][0] = 100;
    scene->dialog->emit_ChipsToPot(chips);
    QPointer<CDealCards> dealing = scene->View()->findChild<CDealCards*>();
    QPointer<CMoveChips> moving = scene->View()->findChild<CMoveChips*>();
    QVERIFY(dealing && dealing->IsAnyAnimationRunning());
    QVERIFY(moving && moving->IsAnyAnimationRunning());
    QPointer<CChatController> window = scene->View()->GetChatWindow();
    QVERIFY(window);
    scene->dialog.reset(); // the table closes with deferred deletions pending
    // A real switch: asking for the language in force changes nothing.
    QSignalSpy retranslated(CTranslation::GetInstance(), &CTranslation::signal_TranslationChanged);
    CSettings::GetInstance()->SetSelectedLanguage(3, nullptr, false);
    QCOMPARE(retranslated.count(), 1);
    SpinEventLoop();
    QVERIFY(!window && !dealing && !moving);
    scene.reset();
    CSettings::GetInstance()->SetSelectedLanguage(2, nullptr, false);
    QCOMPARE(retranslated.count(), 2);
}

QTEST_MAIN(TestTableDialog)
#include "tst_tabledialog.moc"
