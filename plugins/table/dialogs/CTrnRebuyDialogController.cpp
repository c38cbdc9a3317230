/*
 * Turns a tournament offer record into a filled dialog and sends back one answer.
 * OpenTournamentRebuyAddonDialog stores the moneys, the rate and the cost, lets the rebuy or the
 * add-on half build its texts from them, then resets the selection, starts the countdown and shows
 * the window. The check boxes only move m_eSelection, which the confirm button later turns into a
 * tag. Cancel, closing the window and the end of the countdown meet in Refuse, and every answer
 * passes through Answer, where m_bAnswered lets the first one through and drops the rest.
 */
#include "CTrnRebuyDialogController.h"

#include "CGameModel.h"
#include "CTrnRebuyDialogViewController.h"
#include "CWireWriter.h"
#include "EngineLog.h"
#include "GlobalsMoney.h"
#include "MoneySum.h"
#include "TableComposition.h"

#include <QTimer>

namespace {
// Zero bytes written ahead of the "TRRQ" tag, so the record itself begins at offset 8 of the
// packet.
constexpr int TrnRebuyWrapperSize = 8;
const QString SingleBox = QStringLiteral("CB_SelectionSingle");
const QString DoubleBox = QStringLiteral("CB_SelectionDouble");

// Chips are formatted as tournament money whatever currency the offer is priced in; prices go
// through PriceText instead.
QString ChipsText(quint32 chips)
{
    return Globals::MoneyToString(GlobalDefines::MONEYTYPE_TOURN, chips, true);
}
} // namespace

CTrnRebuyDialogController::CTrnRebuyDialogController(CGameModel* model, CTableMainWindowController* tableWindow,
                                                     QWidget* parentWidget, Qt::WindowModality modality)
    : CUiController(TableComposition::TableWindowObject(tableWindow)),
      m_pTableWindow(TableComposition::TableWindowObject(tableWindow))
{
    // The table's model is read from its window when needed (Model()): the
    // window replaces it with every table information.
    Q_UNUSED(model)
    m_pView = new CTrnRebuyDialogViewController(this, parentWidget, modality);
    m_CountDown.SetType(GlobalDefines::CST_Seconds);
    // Connected before an offer can start the countdown, so neither a tick nor its end is missed.
    connect(&m_CountDown, &CCountDown::signal_CountDownChanged, this,
            &CTrnRebuyDialogController::slot_CountDownChanged);
    connect(&m_CountDown, &CCountDown::signal_CountDownFinished, this,
            &CTrnRebuyDialogController::slot_CountDownFinished);
    // Init hands the view over first, because UpdateElements writes to its widgets. With no offer
    // read yet this shows the single option and hides the double one.
    Init();
    UpdateElements();
}

CTrnRebuyDialogController::~CTrnRebuyDialogController() = default;

void CTrnRebuyDialogController::Init()
{
    if (!m_pView)
        return;
    m_pView->Init();
    SetView(m_pView);
    // Texts that are the same for a rebuy and an add-on, set once. The group title, the two
    // options and the confirm button depend on the offer and get their keys when it opens.
    static const struct
    {
        const char* widget;
        const char* key;
        const char* area;
    } Texts[] = {
        {"GB_AccountBalance", "ACCOUNT_BALANCE", "CORE"}, {"LB_Countdown", "BUYINDLG_COUNTDOWN", "PKRT"},
        {"LB_MainCurrency", "MAIN_CURRENCY", "CORE"},     {"LB_EquatesCurrency", "EQUATES_CURRENCY", "CORE"},
        {"PB_Cancel", "CANCEL", "CORE"},                  {"PB_Refresh", "REFRESH", "CORE"},
    };
    for (const auto& text : Texts)
        SetTranslationKey(QLatin1String(text.widget), QLatin1String(text.key), QLatin1String(text.area));
}

CTrnRebuyDialogViewController* CTrnRebuyDialogController::GetTrnRebuyView() const
{
    return m_pView;
}

// Null once the table window is gone or while it has no model; the caller has to cope with both.
CGameModel* CTrnRebuyDialogController::Model() const
{
    return m_pTableWindow ? TableComposition::TableWindowGameModel(m_pTableWindow) : nullptr;
}

bool CTrnRebuyDialogController::OpenTournamentRebuyAddonDialog(const QByteArray& packet)
{
    BuyInRecords::STournamentRebuyOffer offer;
    // The record is read into a local, and no member is touched until it has been accepted. That
    // is what keeps an open offer intact when a bad record arrives.
    if (m_bAnswered || !BuyInRecords::Read(packet, offer))
        return false;
    // Both money types, the rate and the cost must be stored before either half is opened below:
    // PriceText reads them from the members, and would otherwise price this offer with the
    // previous one's values.
    m_eAccountMoney = Globals::GetMoneyType(offer.accountMoney);
    SetTranslationText(QStringLiteral("LB_MainCurrencyAmount"),
                       Globals::MoneyToString(m_eAccountMoney, offer.balance, true));
    m_eTournamentMoney = Globals::GetMoneyType(offer.tableMoney);
    m_ulRate = offer.rate;
    // With equal moneys the old amount may stay in the label, since UpdateAccountInfo hides it.
    if (m_eTournamentMoney != m_eAccountMoney)
        SetTranslationText(QStringLiteral("LB_EquatesCurrencyAmount"),
                           Globals::MoneyToString(m_eTournamentMoney,
                                                  Globals::ExchangeMoneyTo(offer.balance, offer.rate), true));
    m_ulCost = offer.cost;
    // Add-on chips decide the kind, even when rebuy chips come too. With 2000 add-on and 1500
    // rebuy chips it is an add-on whose double option brings 3500; with 0 and 1500 it is a rebuy
    // whose double option, if offered, brings 3000.
    if (offer.addonChips != 0)
        OpenTournamentAddonDialog(offer);
    else
        OpenTournamentRebuyDialog(offer);
    // Every offer opens with the single option.
    SetSelectionType(ST_Single);
    // Started before UpdateElements, so the window appears with this offer's seconds and not with
    // those left from the last one.
    m_CountDown.Start(offer.seconds);
    UpdateElements();
    ShowWindow(true);
    // Over its table, also when refilled: showing a shown window again
    // leaves it where it is, and the table may have come over it meanwhile.
    PopupWindow();
    qCDebug(lcTableEngine) << "table" << offer.tableId << (m_eDlgType == DT_Addon ? "add-on" : "rebuy")
                           << "offer shown, double option" << m_bDoubleOption << "," << offer.seconds << "seconds";
    return true;
}

QString CTrnRebuyDialogController::PriceText(quint32 price) const
{
    QString text = Globals::MoneyToString(m_eTournamentMoney, price, true);
    // What the account pays for it: the smallest amount the rate turns into
    // the price, as the buy-in dialog reckons.
    if (m_eTournamentMoney != m_eAccountMoney)
        text += QStringLiteral(" [")
                + Globals::MoneyToString(m_eAccountMoney, Globals::ExchangeMoneyBack(price, m_ulRate), true)
                + QLatin1Char(']');
    return text;
}

// Sets the keys first and then fills their placeholders. At a cost of 500 for 1500 chips the
// single option reads 500 and 1500, the double one 1000 and 3000.
void CTrnRebuyDialogController::OpenTournamentRebuyDialog(const BuyInRecords::STournamentRebuyOffer& offer)
{
    SetDialogType(DT_Rebuy);
    SetTranslationKey(QStringLiteral("GB_Selection"), QStringLiteral("REBUY"), QStringLiteral("CORE"));
    SetTranslationKey(SingleBox, QStringLiteral("TOURN_REBUY_LBL"), QStringLiteral("PKRT"));
    SetTranslationKey(DoubleBox, QStringLiteral("TOURN_REBUY_REBUY_LBL"), QStringLiteral("PKRT"));
    SetTranslationKey(QStringLiteral("PB_RebuyAddon"), QStringLiteral("REBUY"), QStringLiteral("CORE"));
    SetTranslationPlaceholder(SingleBox, QStringLiteral("#cost#"), PriceText(m_ulCost));
    SetTranslationPlaceholder(SingleBox, QStringLiteral("#chips#"), ChipsText(offer.rebuyChips));
    // Two rebuys at once only for a player who has no chips in play.
    const CGameModel* pModel = Model();
    const quint8 me = pModel ? pModel->GetMyPlayer() : CGameModel::NoSeat;
    // A missing model or a player without a seat counts as having no chips. The order of the tests
    // matters: GetPlayerMoney is asked only with a model and a real seat. A single chip left is
    // enough to withdraw the double option.
    const bool offered = !pModel || me == CGameModel::NoSeat || pModel->GetPlayerMoney(me) == 0;
    if (offered) {
        SetTranslationPlaceholder(DoubleBox, QStringLiteral("#cost#"), PriceText(MoneySum::Add(m_ulCost, m_ulCost)));
        SetTranslationPlaceholder(DoubleBox, QStringLiteral("#chips#"),
                                  ChipsText(MoneySum::Add(offer.rebuyChips, offer.rebuyChips)));
    }
    // Also called when nothing is offered, so that a refilled dialog loses the double option of
    // the offer before.
    SetDoubleOption(offered);
}

// The counterpart of OpenTournamentRebuyDialog, with the price under #money# instead of #cost#; a
// text key and its placeholder names have to be changed together. The double option depends on the
// offer alone here, not on the player's chips.
void CTrnRebuyDialogController::OpenTournamentAddonDialog(const BuyInRecords::STournamentRebuyOffer& offer)
{
    SetDialogType(DT_Addon);
    SetTranslationKey(QStringLiteral("GB_Selection"), QStringLiteral("ADDON"), QStringLiteral("TRNLOBBY"));
    SetTranslationKey(SingleBox, QStringLiteral("TOURNADDONREBUYDlG_COSTADDON"), QStringLiteral("CORE"));
    SetTranslationKey(DoubleBox, QStringLiteral("TOURNADDONREBUYDLG_COSTBOTH"), QStringLiteral("CORE"));
    SetTranslationKey(QStringLiteral("PB_RebuyAddon"), QStringLiteral("ADDON"), QStringLiteral("TRNLOBBY"));
    SetTranslationPlaceholder(SingleBox, QStringLiteral("#money#"), PriceText(m_ulCost));
    SetTranslationPlaceholder(SingleBox, QStringLiteral("#chips#"), ChipsText(offer.addonChips));
    // The add-on and one rebuy, each at the cost.
    const bool offered = offer.rebuyChips != 0;
    if (offered) {
        SetTranslationPlaceholder(DoubleBox, QStringLiteral("#money#"), PriceText(MoneySum::Add(m_ulCost, m_ulCost)));
        SetTranslationPlaceholder(DoubleBox, QStringLiteral("#chips#"),
                                  ChipsText(MoneySum::Add(offer.rebuyChips, offer.addonChips)));
    }
    SetDoubleOption(offered);
}

void CTrnRebuyDialogController::SetDialogType(EDlgType type)
{
    m_eDlgType = type;
}

// The new value is stored before the boxes are updated. If setting a box reports back through
// slot_CheckBoxChangedState, that call finds the selection already made and ends here instead of
// going round again.
void CTrnRebuyDialogController::SetSelectionType(ESelectionType type)
{
    if (m_eSelection == type)
        return;
    m_eSelection = type;
    UpdateSelectionType();
}

void CTrnRebuyDialogController::SetDoubleOption(bool offered)
{
    if (m_bDoubleOption == offered)
        return;
    m_bDoubleOption = offered;
    // A hidden double option must not stay selected, or the confirm button would send its tag.
    if (!offered)
        SetSelectionType(ST_Single);
    UpdateDoubleOption();
}

// Redraws everything from the members. The constructor and each accepted offer need it because
// SetSelectionType and SetDoubleOption return early, without touching a widget, when their value
// has not changed.
void CTrnRebuyDialogController::UpdateElements()
{
    UpdateAccountInfo();
    UpdateSelectionType();
    UpdateDoubleOption();
    slot_CountDownChanged();
}

// Before the first offer both types are unknown and therefore equal, so the exchange line starts
// hidden.
void CTrnRebuyDialogController::UpdateAccountInfo()
{
    const bool exchanged = m_eAccountMoney != m_eTournamentMoney;
    SetVisible(QStringLiteral("LB_EquatesCurrency"), exchanged);
    SetVisible(QStringLiteral("LB_EquatesCurrencyAmount"), exchanged);
}

void CTrnRebuyDialogController::UpdateSelectionType()
{
    SetChecked(SingleBox, m_eSelection == ST_Single);
    SetChecked(DoubleBox, m_eSelection == ST_Double);
}

void CTrnRebuyDialogController::UpdateDoubleOption()
{
    SetVisible(DoubleBox, m_bDoubleOption);
}

void CTrnRebuyDialogController::slot_CheckBoxChangedState(QString identifier, int state)
{
    ESelectionType meaning;
    if (identifier == DoubleBox)
        meaning = ST_Double;
    else if (identifier == SingleBox)
        meaning = ST_Single;
    else
        return CUiController::slot_CheckBoxChangedState(identifier, state);
    // Say single is selected. Clicking it again unchecks it, and the timer checks it once more. If
    // double is chosen instead, the late uncheck of single no longer matches m_eSelection and is
    // ignored.
    if (state == Qt::Unchecked) {
        // The two boxes act as radio buttons: the chosen one stays checked.
        // Not at once: a click on the other box unchecks this one before
        // the other reports its check, and checking this one again here
        // would undo the player's choice.
        if (meaning == m_eSelection)
            QTimer::singleShot(0, this, [this] {
                // Reads the selection when the timer fires, so a choice made in between is kept.
                // With this as its context, the call is dropped if the dialog is deleted first.
                UpdateSelectionType();
                LogSelection("kept");
            });
        return;
    }
    // A double option that is not offered cannot be chosen, whatever a
    // theme's form lets the player click.
    if (meaning == ST_Double && !m_bDoubleOption) {
        // The box is already checked on screen, so it is put back from the unchanged selection.
        UpdateSelectionType();
        return;
    }
    SetSelectionType(meaning);
    LogSelection("chosen");
}

void CTrnRebuyDialogController::LogSelection(const char* how) const
{
    qCDebug(lcTableEngine).nospace() << "tournament offer: the " << (m_eSelection == ST_Double ? "double" : "single")
                                     << " option " << how;
}

void CTrnRebuyDialogController::slot_PushButtonClicked(QString identifier)
{
    if (identifier == QLatin1String("PB_RebuyAddon"))
        ButtonRebuyAddonClicked();
    else if (identifier == QLatin1String("PB_Cancel"))
        ButtonCancelClicked();
    else
        CUiController::slot_PushButtonClicked(identifier);
}

// The tag depends on both the kind of offer and the option: the double option means add-on plus
// rebuy for an add-on, but two rebuys for a rebuy, hence four different tags.
void CTrnRebuyDialogController::ButtonRebuyAddonClicked()
{
    const bool both = m_eSelection == ST_Double;
    if (m_eDlgType == DT_Addon)
        Answer(both ? "ARMN" : "ADMN");
    else
        Answer(both ? "2RMN" : "OKMN");
}

void CTrnRebuyDialogController::ButtonCancelClicked()
{
    Refuse();
}

// Closing the window is an answer too. If it comes after one was given, Answer ignores it.
void CTrnRebuyDialogController::WindowCloseEvent()
{
    Refuse();
}

void CTrnRebuyDialogController::slot_CountDownFinished()
{
    Refuse();
}

// The seconds left choose the tag, not the caller: a cancel at zero seconds is sent as "TOUT" as
// well. They are read before Answer stops the countdown.
void CTrnRebuyDialogController::Refuse()
{
    Answer(m_CountDown.GetLeft() > 0 ? "REFU" : "TOUT");
}

void CTrnRebuyDialogController::Answer(const char* tag)
{
    if (m_bAnswered)
        return;
    // Set before anything else happens, so that a close event or a countdown signal raised by the
    // steps below cannot send a second answer.
    m_bAnswered = true;
    m_CountDown.Stop();
    qCDebug(lcTableEngine) << "tournament offer answered" << tag;
    // Gone for the player at once: the window would stay until the deferred
    // deletion, beside the next offer's when that comes first.
    ShowWindow(false);
    // Before the packet goes: whoever hears it may close the table, and the
    // dialog with it.
    deleteLater();
    // Without its table window the dialog still closes, but no packet goes out. No member may be
    // used after the send, as the dialog can be gone by then.
    if (m_pTableWindow) {
        QByteArray packet = CWireWriter().WriteZeros(TrnRebuyWrapperSize).WriteTag("TRRQ").WriteTag(tag).Data();
        TableComposition::TableWindowSendPacket(m_pTableWindow, packet.data(), quint16(packet.size()), false);
    }
}

// Runs on each change of the countdown and from UpdateElements, which puts the first value in
// place without waiting for a tick.
void CTrnRebuyDialogController::slot_CountDownChanged()
{
    CTranslationItem seconds = m_CountDown.GetText();
    SetTranslationPlaceholder(QStringLiteral("LB_Countdown"), QStringLiteral("#sec#"), seconds);
}
