// The table designer page's form on its own: the widget tree, its names,
// kinds, parents, texts, initial states, ranges, stretch and spacers.
#include "ui_W_PokerTableDesignerPage.h"

#include <QApplication>
#include <QHash>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

// Every text of the form's context comes back marked, so a test sees which
// lookups went through that context.
class CMarkingTranslator : public QTranslator
{
public:
    // A null string tells Qt that this translator has no entry, so the lookup goes on to the next
    // translator and ends at the source text. Only a lookup made in the form's context and without
    // a disambiguation gets the mark: "Show" comes back as "T:Show".
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override
    {
        Q_UNUSED(n)
        if (qstrcmp(context, "W_PokerTableDesignerPage") != 0 || disambiguation)
            return QString();
        return QStringLiteral("T:") + QString::fromUtf8(sourceText);
    }
    // The base class reports empty while no translation file is loaded, and installTranslator()
    // returns false for an empty translator. Without this override the QVERIFY around the install
    // in textsComeFromTheFormsContext() would fail.
    bool isEmpty() const override { return false; }
};

// The spacers of every layout on the page.
QList<QSpacerItem*> Spacers(QWidget* page)
{
    // findChildren() descends through nested layouts as well, and an item belongs to a single
    // layout, so each spacer is listed once. spacerItem() gives null for widgets and sub-layouts,
    // which drops them here.
    QList<QSpacerItem*> out;
    for (QLayout* pLayout : page->findChildren<QLayout*>())
        for (int i = 0; i < pLayout->count(); ++i)
            if (QSpacerItem* pSpacer = pLayout->itemAt(i)->spacerItem())
                out << pSpacer;
    return out;
}

// Reads the display texts in index order without touching the current index, so callers can still
// check the initial selection.
QStringList Items(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each test
// function and each of its data rows. Every run therefore starts from a newly built form, and a
// test may click, resize or change values without putting anything back. A slot ending in _data
// only fills the table for the slot of the same name.
class TestTableDesignerForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void treeHoldsEveryWidgetOnce();
    void widgetsSitInTheirContainers_data();
    void widgetsSitInTheirContainers();
    void layoutsKeepTheirSpacingMarginsAndStretch_data();
    void layoutsKeepTheirSpacingMarginsAndStretch();
    void combosStartOnTheirFirstItem();
    void radioGroupsAreIndependent();
    void spinBoxesKeepTheirRanges_data();
    void spinBoxesKeepTheirRanges();
    void extraHeightGoesToTheLastSpacer();
    void textsComeFromTheFormsContext();
    void headersReadApart_data();
    void headersReadApart();

private:
    // Owns the whole widget tree: setupUi() creates the form's widgets under this page, and they
    // are deleted with it.
    std::unique_ptr<QWidget> m_pPage;
    // Holds plain pointers into the tree of m_pPage, so they are usable only between setupUi() and
    // the reset of the page. Declared after the page, it is also destroyed before it.
    std::unique_ptr<Ui_W_PokerTableDesignerPage> m_pUi;
};

void TestTableDesignerForm::init()
{
    // The page has no parent, which makes it a window of its own that tests can show and resize
    // directly.
    m_pPage.reset(new QWidget);
    m_pUi.reset(new Ui_W_PokerTableDesignerPage);
    m_pUi->setupUi(m_pPage.get());
}

void TestTableDesignerForm::cleanup()
{
    // The pointer holder goes first, so at no time does it point at widgets already deleted.
    m_pUi.reset();
    m_pPage.reset();
}

// 147 widgets of eight kinds, 37 layouts of three kinds, 9 spacers; every
// name once, and the page's own name and size.
void TestTableDesignerForm::treeHoldsEveryWidgetOnce()
{
    QCOMPARE(m_pPage->objectName(), QStringLiteral("W_PokerTableDesignerPage"));
    // The size comes from the form itself. It can be compared exactly because the page has not
    // been shown or resized yet.
    QCOMPARE(m_pPage->size(), QSize(332, 971));
    QVERIFY(m_pPage->windowTitle().isEmpty());

    QHash<QString, int> kinds;
    QSet<QString> names;
    const QList<QWidget*> widgets = m_pPage->findChildren<QWidget*>();
    // findChildren() also returns widgets that Qt creates inside others, such as the line edit of
    // a spin box, which is named "qt_spinbox_lineedit". Form widgets have names without that
    // prefix, so the name decides what is counted.
    for (QWidget* pWidget : widgets) {
        // The combo boxes' and spin boxes' own inner parts are not the form's.
        if (pWidget->objectName().isEmpty() || pWidget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // className() is the exact class of the object, so a QLabel counts as a label and not as a
        // QFrame, although it derives from QFrame. The separator "line" is a plain QFrame and is
        // one of the ten.
        ++kinds[QString::fromLatin1(pWidget->metaObject()->className())];
        QVERIFY2(!names.contains(pWidget->objectName()), qPrintable(pWidget->objectName()));
        names.insert(pWidget->objectName());
        // isEnabled() is also false when an ancestor is disabled, so this covers the containers
        // along the way.
        QVERIFY2(pWidget->isEnabled(), qPrintable(pWidget->objectName()));
    }
    const QHash<QString, int> expected = {{"QPushButton", 41}, {"QCheckBox", 36}, {"QRadioButton", 26},
                                          {"QGroupBox", 16},   {"QFrame", 10},    {"QLabel", 8},
                                          {"QSpinBox", 6},     {"QComboBox", 4}};
    QCOMPARE(kinds, expected);
    // The kinds above add up to the same figure: 41 + 36 + 26 + 16 + 10 + 8 + 6 + 4 = 147. A
    // widget added to the form needs both its kind and this total changed.
    QCOMPARE(names.size(), 147);

    QHash<QString, int> layoutKinds;
    for (QLayout* pLayout : m_pPage->findChildren<QLayout*>()) {
        QVERIFY(!pLayout->objectName().isEmpty());
        ++layoutKinds[QString::fromLatin1(pLayout->metaObject()->className())];
    }
    QCOMPARE(layoutKinds, (QHash<QString, int>{{"QVBoxLayout", 17}, {"QHBoxLayout", 17}, {"QGridLayout", 3}}));

    const QList<QSpacerItem*> spacers = Spacers(m_pPage.get());
    // Three in the page's column and two each around "Show", the dealer column and the current
    // player column: 3 + 2 + 2 + 2 = 9.
    QCOMPARE(spacers.size(), 9);
    for (QSpacerItem* pSpacer : spacers) {
        const QSizePolicy policy = pSpacer->sizePolicy();
        const QSize hint = pSpacer->sizeHint();
        // Each spacer is recognised by the policy along the axis it works on: Expanding or
        // Preferred across for the side spacers, Fixed or Expanding down for the vertical ones.
        // The other axis must then be Minimum, which the last check of the loop verifies.
        const bool showSide = policy.horizontalPolicy() == QSizePolicy::Expanding;
        const bool radioSide = policy.horizontalPolicy() == QSizePolicy::Preferred;
        const bool gap = policy.verticalPolicy() == QSizePolicy::Fixed;
        const bool bottom = policy.verticalPolicy() == QSizePolicy::Expanding;
        QVERIFY(showSide || radioSide || gap || bottom);
        // Only the fixed gaps have a size of their own, 15 px. The others ask for nothing and live
        // on spare space, so they add nothing to the page's size hint.
        QCOMPARE(hint, gap ? QSize(15, 15) : QSize(0, 0));
        if (showSide || radioSide)
            QCOMPARE(policy.verticalPolicy(), QSizePolicy::Minimum);
        else
            QCOMPARE(policy.horizontalPolicy(), QSizePolicy::Minimum);
    }

    for (QGroupBox* pBox : m_pPage->findChildren<QGroupBox*>()) {
        QVERIFY(!pBox->isCheckable());
        QVERIFY(!pBox->isFlat());
    }
    // The search matches subclasses too, so labels turn up here. The class name check skips them
    // and leaves only the plain frames to be tested for their shape.
    for (QFrame* pFrame : m_pPage->findChildren<QFrame*>()) {
        if (QByteArray(pFrame->metaObject()->className()) != "QFrame")
            continue;
        QCOMPARE(pFrame->frameShape(), pFrame == m_pUi->line ? QFrame::HLine : QFrame::NoFrame);
    }
    QCOMPARE(m_pUi->line->frameShadow(), QFrame::Sunken);
    for (QComboBox* pCombo : m_pPage->findChildren<QComboBox*>())
        QVERIFY(!pCombo->isEditable());
    for (QCheckBox* pBox : m_pPage->findChildren<QCheckBox*>())
        QVERIFY(!pBox->isTristate());
}

void TestTableDesignerForm::widgetsSitInTheirContainers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("checked");

    const QString page = QStringLiteral("W_PokerTableDesignerPage");
    // The widget's name doubles as the row's tag, so a failure names the widget at once. "checked"
    // is compared only for buttons; for other widgets the default false has no effect.
    auto row = [](const QString& name, const QString& parent, const QString& text, bool checked = false) {
        QTest::newRow(qPrintable(name)) << name << parent << text << checked;
    };
    // The parent is the containing widget, not the layout: GB_GameType lies in horizontalLayout_4,
    // but a layout is no widget, so its parent is the page. The texts are the source strings,
    // which show as they are because no translator is installed for this test.
    row("GB_GameType", page, "GameType");
    row("CO_GameType", "GB_GameType", QString());
    row("GB_Seats", page, "Seats");
    row("GB_ChipsAmounts", page, "Chip Amounts");
    row("RB_ChipAmountNo", "GB_ChipsAmounts", "No Chips");
    row("RB_ChipAmountNormal", "GB_ChipsAmounts", "normal chip amount", true);
    row("RB_ChipAmountLarge", "GB_ChipsAmounts", "large chip amount");
    row("groupBox_2", page, "Other Settings");
    row("CB_IsTournamentTable", "groupBox_2", "Is Tournament Table");
    row("CB_NoRunningGame", "groupBox_2", "No Running Game");
    row("CB_BadBeatJackpot", "groupBox_2", "Bad Beat Jackpot Table", true);
    row("CB_BurnCards", "groupBox_2", "Burn Cards");
    row("groupBox_4", page, "MoneyType");
    row("RB_MT_Euro", "groupBox_4", "Euro", true);
    row("RB_MT_Dollar", "groupBox_4", "Dollar");
    row("RB_MT_Play", "groupBox_4", "Play");
    row("groupBox", page, "Players");
    row("F_Headers", "groupBox", QString());
    row("LB_PlayerHeader", "F_Headers", "Enable Player");
    row("LB_InGameHeader", "F_Headers", "InGame");
    row("LB_SittingOutHeader", "F_Headers", "SittingOut");
    row("LB_DealerHeader", "F_Headers", "Is Dealer");
    row("LB_CurrentPlayerHeader", "F_Headers", "Cur Player");
    row("frame", "groupBox", QString());
    row("frame_21", "frame", QString());
    row("frame_2", "frame_21", QString());
    row("frame_22", "frame", QString());
    row("frame_3", "frame_22", QString());
    // Ten seats in five columns give 50 rows. The check boxes start alike down a column, while the
    // radio buttons of a column exclude one another, so only number 1 starts checked: RB_Dealer1
    // is expected on, RB_Dealer3 off.
    for (int n = 1; n <= 10; ++n) {
        row(QStringLiteral("CB_Player%1").arg(n), "frame_20", QString(), true);
        row(QStringLiteral("CB_InGame%1").arg(n), "frame_5", QString(), true);
        row(QStringLiteral("CB_SittingOut%1").arg(n), "frame_4", QString(), false);
        row(QStringLiteral("RB_Dealer%1").arg(n), "frame_2", QString(), n == 1);
        row(QStringLiteral("RB_CurrentPlayer%1").arg(n), "frame_3", QString(), n == 1);
    }
    row("PB_Show", page, "Show");
    row("line", page, QString());
    row("groupBox_11", page, "Open Table");
    row("SB_OpenTable", "groupBox_11", QString());
    row("PB_OpenTable", "groupBox_11", "Open");
    row("GB_ActionButtons", page, "Action Buttons");
    row("PB_ActionButtons", "GB_ActionButtons", "Action");
    row("PB_PreActionButtons", "GB_ActionButtons", "PreAction");
    row("CO_PlayerMove", "GB_ActionButtons", QString());
    row("PB_PlayerMove", "GB_ActionButtons", "PlayerMove");
    row("GB_Dealer", page, "Dealer");
    row("PB_PlayWinningSound", "GB_Dealer", "Play Winning Sound");
    row("PB_PlayWinningSoundRetry", "GB_Dealer", "Retry");
    row("groupBox_10", page, "Beam");
    row("PB_BeamAway", "groupBox_10", "Away");
    row("PB_BeamBack", "groupBox_10", "Back");
    row("PB_BeamAwaySingle", "groupBox_10", "Away Single");
    row("groupBox_6", page, "Deal");
    row("PB_DealFlop", "groupBox_6", "Flop");
    row("PB_1Card", "groupBox_6", "1 Card");
    row("PB_DealBurn3", "groupBox_6", "Deal Burn 3");
    row("PB_BadBeatJackpot", page, "BadBeat Jackpot Animation");
    row("PB_AutoTopUp", page, "Auto TopUp Dialog");
    row("PB_OpenHandHistoryTable", page, "Open Hand History Table");
    row("PB_ReservedSeat", page, "Reserved Seat Dialog");
    row("PB_Rebuy", page, "Rebuy Dialog");
    row("PB_Preview", page, "Show Preview");
    row("PB_Chat", page, "Chat");
    row("PB_DoReconnect", page, "Do Reconnect");
    row("groupBox_5", page, "Deck Cut");
    row("PB_DeckCut", "groupBox_5", "Start");
    row("PB_DeckCut_Timeout", "groupBox_5", "Timeout");
    row("groupBox_3", page, "Tournament Rebuy Dialog");
    row("PB_TrnAddonRebuy", "groupBox_3", "Addon + Rebuy");
    row("groupBox_7", page, "Table Positioning");
    row("SB_Monitor3", "groupBox_7", QString());
    row("PB_TPClose", "groupBox_7", "Close");
    row("groupBox_8", page, "Reload Table Config");
    row("PB_ShowPreview", "groupBox_8", "Preview");
    row("PB_NextSubTheme", "groupBox_8", "Next SubTheme");
    row("groupBox_9", page, "Other");
    row("CB_AutoPlay", "groupBox_9", "Auto Play");
    row("label", "groupBox_9", "between");
    row("label_2", "groupBox_9", "-");
    row("label_3", "groupBox_9", "s");
    row("CB_StoreTablePos", "groupBox_9", "Store Table Pos");
}

void TestTableDesignerForm::widgetsSitInTheirContainers()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QString, text);
    QFETCH(bool, checked);

    // The search is recursive and takes the first match, so it relies on the names being unique,
    // which treeHoldsEveryWidgetOnce() checks.
    QWidget* pWidget = m_pPage->findChild<QWidget*>(name);
    QVERIFY(pWidget);
    QVERIFY(pWidget->parentWidget());
    QCOMPARE(pWidget->parentWidget()->objectName(), parent);
    // Stays empty for combo boxes, spin boxes and frames, which have no caption here. Their rows
    // carry an empty text to match.
    QString shown;
    if (auto* pBox = qobject_cast<QGroupBox*>(pWidget))
        shown = pBox->title();
    else if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
        shown = pButton->text();
    else if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
        shown = pLabel->text();
    QCOMPARE(shown, text);
    if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget)) {
        QCOMPARE(pButton->isChecked(), checked);
        // Check boxes and radio buttons must be checkable, push buttons must not. For PB_Show the
        // cast succeeds, so false is expected; for RB_MT_Euro it gives null, so true is expected.
        QCOMPARE(pButton->isCheckable(), !qobject_cast<QPushButton*>(pWidget));
    }
}

void TestTableDesignerForm::layoutsKeepTheirSpacingMarginsAndStretch_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("owner"); // the widget whose own layout it is; empty when nested
    QTest::addColumn<QList<int>>("stretch");
    QTest::addColumn<QStringList>("items");

    const QString page = QStringLiteral("W_PokerTableDesignerPage");
    // Nineteen zeros, one for each item listed below. With no stretch factor in the column, size
    // policies alone decide who grows, and extraHeightGoesToTheLastSpacer() depends on that.
    QTest::newRow("page") << "verticalLayout_3" << page << QVector<int>(19, 0).toList()
                          << QStringList{"horizontalLayout_4", "horizontalLayout_5", "groupBox", "horizontalLayout_6",
                                         "<spacer>", "line", "<spacer>", "groupBox_11", "GB_ActionButtons",
                                         "GB_Dealer", "groupBox_10", "groupBox_6", "gridLayout", "groupBox_5",
                                         "groupBox_3", "groupBox_7", "groupBox_8", "groupBox_9", "<spacer>"};
    QTest::newRow("game and seats") << "horizontalLayout_4" << QString() << QList<int>{1, 1}
                                    << QStringList{"GB_GameType", "GB_Seats"};
    QTest::newRow("chips, flags, money") << "horizontalLayout_5" << QString() << QList<int>{1, 1, 1}
                                         << QStringList{"GB_ChipsAmounts", "groupBox_2", "groupBox_4"};
    // These five equal factors must match those of the "columns" row below. Header and column line
    // up only because both layouts divide their width in the same way.
    QTest::newRow("headers") << "horizontalLayout_2" << "F_Headers" << QList<int>{1, 1, 1, 1, 1}
                             << QStringList{"LB_PlayerHeader", "LB_InGameHeader", "LB_SittingOutHeader",
                                            "LB_DealerHeader", "LB_CurrentPlayerHeader"};
    QTest::newRow("columns") << "horizontalLayout_29" << "frame" << QList<int>{1, 1, 1, 1, 1}
                             << QStringList{"frame_20", "frame_5", "frame_4", "frame_21", "frame_22"};
    // The frame with the radio buttons keeps its natural width and the two spacers split the rest
    // evenly, which centres it. In a column 100 px wide, a frame of 20 px gets 40 px on either
    // side.
    QTest::newRow("dealer column") << "horizontalLayout" << "frame_21" << QList<int>{1, 0, 1}
                                   << QStringList{"<spacer>", "frame_2", "<spacer>"};
    QTest::newRow("current column") << "horizontalLayout_3" << "frame_22" << QList<int>{1, 0, 1}
                                    << QStringList{"<spacer>", "frame_3", "<spacer>"};
    // With all factors zero, the spare width goes to the spacers through their size policy, so the
    // button between them stays at its hinted width.
    QTest::newRow("show") << "horizontalLayout_6" << QString() << QList<int>{0, 0, 0}
                          << QStringList{"<spacer>", "PB_Show", "<spacer>"};
    QTest::newRow("dealer row") << "horizontalLayout_14" << QString() << QList<int>{1, 1, 0}
                                << QStringList{"CO_PlayWinningSound", "PB_PlayWinningSound",
                                               "PB_PlayWinningSoundRetry"};
    // Only the check box takes extra width, so the labels and spin boxes stay together at the far
    // end of the row.
    QTest::newRow("auto play row") << "horizontalLayout_12" << QString() << QList<int>{1, 0, 0, 0, 0, 0}
                                   << QStringList{"CB_AutoPlay", "label", "SB_AutoPlayMin", "label_2",
                                                  "SB_AutoPlayMax", "label_3"};
    QTest::newRow("other") << "verticalLayout_15" << "groupBox_9" << QList<int>{0, 0}
                           << QStringList{"horizontalLayout_12", "CB_StoreTablePos"};
    // A grid has no single run of items with stretch factors, so the grid rows leave both lists
    // empty. For them the test compares only the spacing and the ownership, with the margins where
    // a widget owns the layout.
    QTest::newRow("beam grid") << "gridLayout_3" << "groupBox_10" << QList<int>() << QStringList();
    QTest::newRow("deal grid") << "gridLayout_2" << "groupBox_6" << QList<int>() << QStringList();
    QTest::newRow("tool grid") << "gridLayout" << QString() << QList<int>() << QStringList();
}

void TestTableDesignerForm::layoutsKeepTheirSpacingMarginsAndStretch()
{
    QFETCH(QString, name);
    QFETCH(QString, owner);
    QFETCH(QList<int>, stretch);
    QFETCH(QStringList, items);

    QLayout* pLayout = m_pPage->findChild<QLayout*>(name);
    QVERIFY(pLayout);
    QCOMPARE(pLayout->spacing(), 0);
    if (owner.isEmpty()) {
        // A nested layout still reports the widget it ends up in as parentWidget(), but that
        // widget's own layout() is the outermost one. For horizontalLayout_4 the widget is the
        // page, whose layout is verticalLayout_3.
        QVERIFY(!pLayout->parentWidget() || pLayout->parentWidget()->layout() != pLayout);
    } else {
        QCOMPARE(pLayout->parentWidget()->objectName(), owner);
        QCOMPARE(pLayout->parentWidget()->layout(), pLayout);
        // A layout set directly on a widget takes its margins from the style unless the form sets
        // them, so zero has to be explicit to look the same on every platform.
        QCOMPARE(pLayout->contentsMargins(), QMargins(0, 0, 0, 0));
    }
    auto* pBox = qobject_cast<QBoxLayout*>(pLayout);
    if (pBox) {
        QList<int> stretches;
        QStringList names;
        for (int i = 0; i < pBox->count(); ++i) {
            stretches << pBox->stretch(i);
            QLayoutItem* pItem = pBox->itemAt(i);
            // An item is a spacer, a widget or a sub-layout. Spacers have no object name, hence
            // the placeholder, which keeps the positions of names and stretches in step with the
            // expected lists.
            if (pItem->spacerItem())
                names << QStringLiteral("<spacer>");
            else if (pItem->widget())
                names << pItem->widget()->objectName();
            else if (pItem->layout())
                names << pItem->layout()->objectName();
        }
        QCOMPARE(stretches, stretch);
        QCOMPARE(names, items);
    }
}

void TestTableDesignerForm::combosStartOnTheirFirstItem()
{
    // A combo box selects index 0 when items are added to it while empty, so these texts hold as
    // long as the form sets no other index.
    QCOMPARE(m_pUi->CO_GameType->currentText(), QStringLiteral("Holdem"));
    QCOMPARE(m_pUi->CO_Seats->currentText(), QStringLiteral("2"));
    QCOMPARE(m_pUi->CO_PlayerMove->currentText(), QStringLiteral("Fold"));
    QCOMPARE(m_pUi->CO_PlayWinningSound->currentText(), QStringLiteral("Random"));

    QCOMPARE(Items(m_pUi->CO_GameType), (QStringList{"Holdem", "Omaha", "Omaha Hi/Lo", "7 Card Stud",
                                                     "7 Card Stud Hi/Lo", "Badugi", "Seven", "2To7", "5 Card"}));
    const QStringList seats = Items(m_pUi->CO_Seats);
    QCOMPARE(seats, (QStringList{"2", "4", "5", "6", "7", "8", "9", "10"}));
    // The list skips 3, so a seat count cannot be worked out as index + 2: index 0 is "2", but
    // index 1 is "4" and index 7 is "10". Code that needs the number has to go by the text.
    QVERIFY(!seats.contains(QStringLiteral("3")));
    m_pUi->CO_Seats->setCurrentIndex(1);
    QCOMPARE(m_pUi->CO_Seats->currentText(), QStringLiteral("4"));
    QCOMPARE(Items(m_pUi->CO_PlayerMove),
             (QStringList{"Fold", "Check", "Call", "Bet", "Raise", "PostBigBlind", "PostSmallBlind", "PostAnte",
                          "PostBringin", "CompleteBet", "DiscardCards", "Winner", "Loser"}));
    QCOMPARE(Items(m_pUi->CO_PlayWinningSound),
             (QStringList{"Random", "High Card", "One Pair", "Two Pairs", "Three Of A Kind", "Straight", "Flush",
                          "Full House", "Four Of A Kind", "Straight Flush", "RoyalFlush"}));
}

// Exclusive within a parent: four groups, one checked button each, and a
// click in one group leaves the others alone.
void TestTableDesignerForm::radioGroupsAreIndependent()
{
    // Collects all checked buttons under each parent's name. A group with none checked would have
    // no entry and one with two would have a longer list, so the single comparison catches both.
    QHash<QString, QStringList> checkedByParent;
    for (QRadioButton* pButton : m_pPage->findChildren<QRadioButton*>()) {
        // Auto-exclusive buttons exclude those with the same parent widget. Moving a button to
        // another frame would therefore change its group without any other sign.
        QVERIFY(pButton->autoExclusive());
        if (pButton->isChecked())
            checkedByParent[pButton->parentWidget()->objectName()] << pButton->objectName();
    }
    QCOMPARE(checkedByParent, (QHash<QString, QStringList>{{"GB_ChipsAmounts", {"RB_ChipAmountNormal"}},
                                                           {"groupBox_4", {"RB_MT_Euro"}},
                                                           {"frame_2", {"RB_Dealer1"}},
                                                           {"frame_3", {"RB_CurrentPlayer1"}}}));
    // mouseClick() aims at the middle of the button, so the page is shown first to let the layouts
    // place everything. click(), used further down, acts on the button directly and needs no
    // position.
    m_pPage->show();
    QTest::mouseClick(m_pUi->RB_Dealer3, Qt::LeftButton);
    QVERIFY(m_pUi->RB_Dealer3->isChecked());
    QVERIFY(!m_pUi->RB_Dealer1->isChecked());
    // RB_CurrentPlayer1 sits in frame_3 and the clicked button in frame_2, so the click must not
    // reach it.
    QVERIFY(m_pUi->RB_CurrentPlayer1->isChecked());
    m_pUi->RB_MT_Play->click();
    QVERIFY(m_pUi->RB_MT_Play->isChecked());
    QVERIFY(!m_pUi->RB_MT_Euro->isChecked());
    QVERIFY(m_pUi->RB_ChipAmountNormal->isChecked());
}

void TestTableDesignerForm::spinBoxesKeepTheirRanges_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::newRow("open table") << "SB_OpenTable" << 1 << 9999999 << 1;
    QTest::newRow("monitor 1") << "SB_Monitor1" << 0 << 24 << 0;
    QTest::newRow("monitor 2") << "SB_Monitor2" << 0 << 24 << 0;
    QTest::newRow("monitor 3") << "SB_Monitor3" << 0 << 24 << 0;
    // Left to the page, which sets both when it is built.
    QTest::newRow("auto play minimum") << "SB_AutoPlayMin" << 0 << 99 << 0;
    QTest::newRow("auto play maximum") << "SB_AutoPlayMax" << 0 << 99 << 0;
}

void TestTableDesignerForm::spinBoxesKeepTheirRanges()
{
    QFETCH(QString, name);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);
    auto* pSpin = m_pPage->findChild<QSpinBox*>(name);
    QVERIFY(pSpin);
    // Has to come before the setValue() calls below, which overwrite the initial value.
    QCOMPARE(pSpin->value(), value);
    // A spin box clamps what it is given, so one step outside the range reveals the exact limit.
    // For SB_OpenTable, 0 must become 1 and 10000000 must become 9999999; a wider or a narrower
    // range would end on a different value.
    pSpin->setValue(minimum - 1);
    QCOMPARE(pSpin->value(), minimum);
    pSpin->setValue(maximum + 1);
    QCOMPARE(pSpin->value(), maximum);
}

// Taller than its content: the groups keep their place and height, "Show"
// keeps its width, and the last spacer takes the rest.
void TestTableDesignerForm::extraHeightGoesToTheLastSpacer()
{
    m_pPage->show();
    // The height at which the content just fits, taken from the layouts so that it follows the
    // font and style of the machine.
    const int natural = m_pPage->sizeHint().height();
    m_pPage->resize(332, natural);
    // Resizing may leave the layout work for later; activate() makes it happen now, so the
    // geometries read next are current.
    m_pUi->verticalLayout_3->activate();
    QHash<QString, QRect> before;
    for (QGroupBox* pBox : m_pPage->findChildren<QGroupBox*>())
        before.insert(pBox->objectName(), pBox->geometry());
    const QRect showBefore = m_pUi->PB_Show->geometry();
    // The bottom spacer is found by position, as the last item of the page's column. Adding
    // anything below it on the form makes the cast give null and the next check fail.
    QSpacerItem* pLast = m_pUi->verticalLayout_3->itemAt(m_pUi->verticalLayout_3->count() - 1)->spacerItem();
    QVERIFY(pLast);
    const int lastBefore = pLast->geometry().height();

    m_pPage->resize(332, natural + 1000);
    m_pUi->verticalLayout_3->activate();
    for (QGroupBox* pBox : m_pPage->findChildren<QGroupBox*>())
        QCOMPARE(pBox->geometry(), before.value(pBox->objectName()));
    QCOMPARE(m_pUi->PB_Show->geometry(), showBefore);
    QCOMPARE(m_pUi->PB_Show->width(), m_pUi->PB_Show->sizeHint().width());
    // The whole 1000 px must arrive here. The growth is compared instead of the height itself
    // because the starting height depends on the style.
    QCOMPARE(pLast->geometry().height(), lastBefore + 1000);

    // Wider: the columns stay under their headers, the radio columns centred.
    m_pPage->resize(700, natural);
    m_pUi->verticalLayout_3->activate();
    const QPair<QWidget*, QWidget*> columns[] = {{m_pUi->LB_PlayerHeader, m_pUi->frame_20},
                                                 {m_pUi->LB_InGameHeader, m_pUi->frame_5},
                                                 {m_pUi->LB_SittingOutHeader, m_pUi->frame_4},
                                                 {m_pUi->LB_DealerHeader, m_pUi->frame_21},
                                                 {m_pUi->LB_CurrentPlayerHeader, m_pUi->frame_22}};
    // x() is relative to the parent, F_Headers for a header and "frame" for a column. Equal values
    // mean the same place on the page only while those two containers share their left edge.
    for (const auto& column : columns) {
        QCOMPARE(column.first->x(), column.second->x());
        QCOMPARE(column.first->width(), column.second->width());
    }
    const int dealerCentre = m_pUi->frame_2->geometry().center().x();
    // One pixel of rounding is allowed. A frame at x 40 with a width of 20 has its centre at (40 +
    // 59) / 2 = 49, while half of a 100 px column is 50.
    QVERIFY(qAbs(dealerCentre - m_pUi->frame_21->width() / 2) <= 1);
    QCOMPARE(m_pUi->LB_DealerHeader->alignment(), Qt::AlignCenter);
    // Ignored keeps the length of the text out of the layout's sums, so a long or translated
    // header cannot widen its column and push it out of line.
    QCOMPARE(m_pUi->LB_DealerHeader->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
}

void TestTableDesignerForm::headersReadApart_data()
{
    // The page's width and its type's pixel size.
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("type");
    // Three type sizes at two page widths make six rows. The narrow width with the largest type is
    // the tightest case.
    for (int type : {12, 13, 14}) {
        QTest::addRow("beside the table, %d px type", type) << 440 << type;
        QTest::addRow("wide, %d px type", type) << 700 << type;
    }
}

// Each column header shows its whole text inside its own column, wrapped
// if it must, never running into the next one.
void TestTableDesignerForm::headersReadApart()
{
    QFETCH(int, width);
    QFETCH(int, type);
    QFont font = m_pPage->font();
    font.setPixelSize(type);
    // Child widgets inherit the page's font unless they set their own, so this reaches the header
    // labels and changes how their texts wrap.
    m_pPage->setFont(font);
    m_pPage->resize(width, m_pPage->height());
    m_pPage->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pPage.get()));
    m_pUi->verticalLayout_3->activate();
    QLabel* headers[] = {m_pUi->LB_PlayerHeader, m_pUi->LB_InGameHeader, m_pUi->LB_SittingOutHeader,
                         m_pUi->LB_DealerHeader, m_pUi->LB_CurrentPlayerHeader};
    QLabel* pBefore = nullptr;
    int textRight = 0;
    for (QLabel* pHeader : headers) {
        const int margin = pHeader->margin();
        // The part of the label left for text: the contents rectangle less the label's own margin
        // on all four sides.
        const QRect room = pHeader->contentsRect().adjusted(margin, margin, -margin, -margin);
        const int flags = int(pHeader->alignment()) | (pHeader->wordWrap() ? int(Qt::TextWordWrap) : 0);
        // Measures with the alignment and wrapping the label itself uses. The result is placed
        // inside the room by that alignment and grows beyond it when the text does not fit, which
        // is what contains() detects.
        const QRect text = pHeader->fontMetrics().boundingRect(room, flags, pHeader->text());
        QVERIFY2(room.contains(text), qPrintable(QStringLiteral("%1: %2 x %3 px of text in %4 x %5 px")
                                                     .arg(pHeader->text())
                                                     .arg(text.width())
                                                     .arg(text.height())
                                                     .arg(room.width())
                                                     .arg(room.height())));
        // Each text rectangle is in its own label's coordinates. Neighbours can be compared only
        // after both are moved into those of F_Headers.
        const QRect onPage = text.translated(pHeader->mapTo(m_pUi->F_Headers, QPoint(0, 0)));
        // right() is the last pixel inside a rectangle, so at least one empty pixel is required
        // between two texts: after one ending at 87, the next may start at 89 but not at 88. The
        // first header has no neighbour to compare with.
        QVERIFY2(!pBefore || onPage.left() > textRight + 1,
                 qPrintable(pHeader->text() + QStringLiteral(" runs into ") + (pBefore ? pBefore->text() : QString())));
        pBefore = pHeader;
        textRight = onPage.right();
    }
}

void TestTableDesignerForm::textsComeFromTheFormsContext()
{
    CMarkingTranslator translator;
    // The translator must be in place before setupUi(), which looks the texts up once and stores
    // them in the widgets. The page from init() was built without it, so this test builds a form
    // of its own.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QWidget page;
    Ui_W_PokerTableDesignerPage ui;
    ui.setupUi(&page);
    // The widgets keep the texts they were given, so the marks survive the removal. A failing
    // comparison returns from the function at once, so removing first takes the translator out
    // however the checks end.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(ui.PB_Show->text(), QStringLiteral("T:Show"));
    QCOMPARE(ui.groupBox->title(), QStringLiteral("T:Players"));
    QCOMPARE(ui.CO_GameType->currentText(), QStringLiteral("T:Holdem"));
    // The numbers in the seat list are looked up like any other text, so a translation may change
    // them too.
    QCOMPARE(ui.CO_Seats->itemText(1), QStringLiteral("T:4"));
    QCOMPARE(ui.LB_CurrentPlayerHeader->text(), QStringLiteral("T:Cur Player"));
    // Grid buttons carry no text to translate.
    QVERIFY(ui.CB_Player1->text().isEmpty());
}

// Supplies main() with an application object, which widgets need before they can be created. The
// moc output is included below because the class with Q_OBJECT is defined in a source file and not
// in a header.
QTEST_MAIN(TestTableDesignerForm)
#include "tst_tabledesignerform.moc"
