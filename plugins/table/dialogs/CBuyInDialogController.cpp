/*
 * Runs the dialog in which a player buys in at a cash table or adds chips to a stack. An offer
 * record is read whole, Fill takes over its currencies, balance and limits, the opening method
 * works out a default amount, and FinishFill starts the countdown and shows the window. The typed
 * text is the amount's only state; it is parsed and checked against balance and limits when the
 * player confirms. The dialog gives one answer, a request or a cancel, and m_bAnswered then blocks
 * further offers and answers. Granted play money leads to a request for a new offer, which refills
 * the same dialog.
 */
#include "CBuyInDialogController.h"

#include "CAutoTopUpModel.h"
#include "CBuyInDialogViewController.h"
#include "CCasinoInfo.h"
#include "CConfig.h"
#include "CDynamicWidget.h"
#include "CGameModel.h"
#include "CPluginInterfaceFunctions.h"
#include "CWireWriter.h"
#include "GameDefines.h"
#include "GlobalsMoney.h"
#include "MoneySum.h"
#include "TableComposition.h"
#include "Tags.h"

#include <QLoggingCategory>

#include <algorithm>
#include <limits>

namespace {
Q_LOGGING_CATEGORY(lcBuyIn, "kestrova.table.buyin")
}

namespace {
using BuyInRecords::SPlayMoneyAnswer;

// Zero bytes that stand before the tag in the BYNC, MKR2 and BYNR packets.
constexpr int BuyInWrapperSize = 8;
// Width of the password field in BYNR; a shorter password is padded with zero bytes.
constexpr int PasswordSize = 12;
const QString AmountEdit = QStringLiteral("LE_BuyInAmount");
const QString EquatesEdit = QStringLiteral("LE_EquatesAmount");
const QString PasswordEdit = QStringLiteral("LE_Password");

CTranslationItem Item(const char* key, const char* area)
{
    CTranslationItem item;
    item.SetTranslationKey(QLatin1String(key), QLatin1String(area));
    return item;
}

// Caps instead of wrapping: 50 times 100,000,000 is 5,000,000,000 and comes back as 4,294,967,295.
// The caller must widen to 64 bits before multiplying, or the product has wrapped before it gets
// here.
quint32 Saturated(quint64 value)
{
    return quint32(std::min<quint64>(value, std::numeric_limits<quint32>::max()));
}

// The default stack in low stakes: draw and stud-like games buy in shorter.
quint32 DefaultFactor(GlobalDefines::GameType type)
{
    // The factor is a multiple of the low stake: at a low stake of 200 these games start from
    // 6000, the others from 10000, before the offer's limits are applied.
    switch (type) {
    case GlobalDefines::GT_BADUGI:
    case GlobalDefines::GT_SEVEN_CARD_CHOICE:
    case GlobalDefines::GT_2TO7:
    case GlobalDefines::GT_5CARD: return 30;
    default: return 50;
    }
}
} // namespace

// The table window's object is the parent, so the dialog is destroyed with its table at the
// latest. The countdown's type is set before Init, which already shows the countdown's text.
CBuyInDialogController::CBuyInDialogController(CGameModel* model, CTableMainWindowController* tableWindow,
                                               QWidget* parentWidget, Qt::WindowModality modality)
    : CUiController(TableComposition::TableWindowObject(tableWindow)),
      m_pTableWindow(TableComposition::TableWindowObject(tableWindow))
{
    // The table's model is read from its window when needed (Model()).
    Q_UNUSED(model)
    m_pView = new CBuyInDialogViewController(this, parentWidget, modality);
    m_CountDown.SetType(GlobalDefines::CST_Seconds);
    connect(&m_CountDown, &CCountDown::signal_CountDownChanged, this, &CBuyInDialogController::slot_CountDownChanged);
    connect(&m_CountDown, &CCountDown::signal_CountDownFinished, this,
            &CBuyInDialogController::slot_CountDownFinished);
    Init();
}

CBuyInDialogController::~CBuyInDialogController() = default;

void CBuyInDialogController::Init()
{
    if (!m_pView)
        return;
    m_pView->Init();
    SetView(m_pView);
    SetStaticTexts();
    UpdateElements();
}

CBuyInDialogViewController* CBuyInDialogController::GetBuyInView() const
{
    return m_pView;
}

// Null once the table window is gone, so callers test the result and do without stakes, player
// state or top-up rules in that case.
CGameModel* CBuyInDialogController::Model() const
{
    // The window replaces its model with every table information: the one
    // it holds now is the table's.
    if (m_pTableWindow)
        return TableComposition::TableWindowGameModel(m_pTableWindow);
    return nullptr;
}

QWidget* CBuyInDialogController::DialogWidget() const
{
    return m_pView ? m_pView->GetDynamicWidget() : nullptr;
}

// Holds only texts that no offer changes. Buy-in or rebuy wording is set in Fill, and the cashier
// button's text in UpdateDynamicItems.
void CBuyInDialogController::SetStaticTexts()
{
    static const struct
    {
        const char* widget;
        const char* key;
        const char* area;
    } Texts[] = {
        {"GB_AccountBalance", "ACCOUNT_BALANCE", "CORE"}, {"LB_Equates", "EQUATES", "CORE"},
        {"LB_BuyInAmount", "BUYIN_AMOUNT", "CORE"},       {"LB_Password", "LOGIN_PASSWORD", "CORE"},
        {"LB_MinBuyIn", "MINBUYIN", "PKRT"},              {"LB_MaxBuyIn", "MAXBUYIN", "PKRT"},
        {"LB_Countdown", "BUYINDLG_COUNTDOWN", "PKRT"},   {"LB_MainCurrency", "MAIN_CURRENCY", "CORE"},
        {"LB_EquatesCurrency", "EQUATES_CURRENCY", "CORE"}, {"PB_Min", "MIN", "CORE"},
        {"PB_Max", "MAX", "CORE"},                        {"PB_Cancel", "CANCEL", "CORE"},
    };
    for (const auto& text : Texts)
        SetTranslationKey(QLatin1String(text.widget), QLatin1String(text.key), QLatin1String(text.area));
}

void CBuyInDialogController::UpdateElements()
{
    UpdateDynamicItems();
    slot_CountDownChanged();
}

void CBuyInDialogController::UpdateDynamicItems()
{
    // Without an offer there are no currencies or limits to show; FinishFill sets the flag before
    // it calls this.
    if (!m_bFilled)
        return;
    SetSimpleText(AmountEdit, m_strAmount);
    SetSimpleText(EquatesEdit, m_strEquates);
    SetSimpleText(PasswordEdit, m_strPassword);
    // This field is worked out from the amount by ExchangeBuyInAmount, so typing into it would
    // have no effect on the request.
    SetProperty(EquatesEdit, "readOnly", true);
    // With one currency on both sides the converted figures would only repeat the amount, so the
    // whole set is hidden.
    const bool exchanged = m_eAccountMoney != m_eTableMoney;
    for (const char* name : {"LB_EquatesCurrency", "LB_EquatesCurrencyAmount", "LB_Equates", "LE_EquatesAmount"})
        SetVisible(QLatin1String(name), exchanged);
    SetVisible(QStringLiteral("LB_Password"), m_bPasswordRequired);
    SetVisible(PasswordEdit, m_bPasswordRequired);
    // The entry group and the error message take each other's place: an offer that cannot be met
    // shows no amount to type.
    SetVisible(QStringLiteral("GB_BuyIn"), !m_bErrorShown);
    SetVisible(QStringLiteral("F_ErrorMessage"), m_bErrorShown);
    const bool morePlayMoney = m_eTableMoney == GlobalDefines::MONEYTYPE_PLAY
                               && CConfig::GetInstance()->GetRequestMorePlayMoney();
    const QString button = QStringLiteral("PB_CashierMorePlaymoney");
    if (morePlayMoney)
        SetTranslationKey(button, QStringLiteral("BUYINDLG_BUTTON_MOREPLAYCHIPS"), QStringLiteral("CORE"));
    else
        SetTranslationKey(button, QStringLiteral("CASHIER"), QStringLiteral("CORE"));
}

// Takes over what both kinds of offer share and resets what they do not: chips, target table
// limits, error and password flag. The opening methods must therefore set their own values after
// this call, not before.
void CBuyInDialogController::Fill(EMode mode, quint32 tableId, quint8 seat, char accountMoney, quint32 balance,
                                  char tableMoney, quint32 rate, quint32 minimum, quint32 maximum)
{
    for (const QString& widget : {QStringLiteral("PB_BuyIn"), QStringLiteral("GB_BuyIn")}) {
        if (mode == M_Rebuy)
            SetTranslationKey(widget, QStringLiteral("REBUY"), QStringLiteral("CORE"));
        else
            SetTranslationKey(widget, QStringLiteral("BUYIN"), QStringLiteral("CORE"));
    }
    if (mode == M_Rebuy)
        SetWindowTitleKey(QStringLiteral("REBUY"), QStringLiteral("CORE"));
    else
        SetWindowTitleKey(QStringLiteral("BUYIN"), QStringLiteral("CORE"));
    m_eMode = mode;
    m_ulTableID = tableId;
    m_eAccountMoney = Globals::GetMoneyType(accountMoney);
    m_eTableMoney = Globals::GetMoneyType(tableMoney);
    // Play chips are bought with play chips: an offer in a real currency at
    // a play-money table is counted in play chips, never exchanged.
    const CGameModel* pTable = Model();
    if (pTable && pTable->GetMoneyType() == GlobalDefines::MONEYTYPE_PLAY &&
        (m_eTableMoney != GlobalDefines::MONEYTYPE_PLAY || m_eAccountMoney != GlobalDefines::MONEYTYPE_PLAY)) {
        qCWarning(lcBuyIn) << "offer for the play-money table" << tableId << "names the currencies" << accountMoney
                           << tableMoney << ": counted in play chips";
        m_eAccountMoney = GlobalDefines::MONEYTYPE_PLAY;
        m_eTableMoney = GlobalDefines::MONEYTYPE_PLAY;
        // The rate counts ten-thousandths, so 10000 is one to one. SetError exchanges the balance
        // without comparing currencies and relies on this.
        rate = 10000;
    }
    m_ulRate = rate;
    // Two balances are kept: this one stays in the account's currency, while m_ulBalance is in the
    // table's currency, the one the typed amount is compared with.
    m_ulAccountBalance = balance;
    m_ulBalance = balance;
    SetTranslationText(QStringLiteral("LB_MainCurrencyAmount"), Globals::MoneyToString(m_eAccountMoney, balance, true));
    if (m_eTableMoney != m_eAccountMoney) {
        // With a balance of 10000 and a rate of 12500, the table currency's balance comes to
        // 12500.
        m_ulBalance = Globals::ExchangeMoneyTo(balance, rate);
        SetTranslationText(QStringLiteral("LB_EquatesCurrencyAmount"),
                           Globals::MoneyToString(m_eTableMoney, m_ulBalance, true));
    }
    m_ulMinimum = minimum;
    m_ulMaximum = maximum;
    SetTranslationText(QStringLiteral("LB_MinBuyInAmount"), Globals::MoneyToString(m_eTableMoney, minimum, true));
    SetTranslationText(QStringLiteral("LB_MaxBuyInAmount"), Globals::MoneyToString(m_eTableMoney, maximum, true));
    m_ulChips = 0;
    m_ulTargetTableMin = 0;
    m_ulTargetTableMax = 0;
    CGameModel* pModel = Model();
    // An offer without a seat number means the player's own seat, which only the model knows. The
    // result goes into the BYNR and BYNC packets and into the busted check.
    m_ucSeat = seat == CGameModel::NoSeat && pModel ? pModel->GetMyPlayer() : seat;
    // Worked out anew: a refill after granted play money may have none.
    m_bErrorShown = false;
    m_bPasswordRequired = false;
    // A warning still open belongs to the previous offer; OpenBuyInDialog decides afresh whether
    // the new one needs a box.
    if (m_pRatingBox)
        m_pRatingBox->deleteLater();
}

// Needs the currencies, limits and balance that Fill has stored. There is one message label, so a
// second call replaces the first message.
void CBuyInDialogController::SetError(const char* key)
{
    CTranslationItem text = Item(key, "PKRT");
    text.SetPlaceholder(QStringLiteral("#money1#"), Globals::MoneyToString(m_eTableMoney, m_ulMinimum, true));
    text.SetPlaceholder(QStringLiteral("#money2#"),
                        Globals::MoneyToString(m_eTableMoney, Globals::ExchangeMoneyTo(m_ulAccountBalance, m_ulRate),
                                               true));
    SetTranslationItem(QStringLiteral("LB_ErrorMessage"), text);
    m_bErrorShown = true;
}

// May be called again on an open dialog, which is then refilled. An answered dialog is only
// waiting for its deletion and takes no new offer, and an unreadable record leaves everything as
// it was.
void CBuyInDialogController::OpenBuyInDialog(const QByteArray& record)
{
    BuyInRecords::STakeSeatOffer offer;
    if (m_bAnswered || !BuyInRecords::Read(record, offer))
        return;
    Fill(M_BuyIn, offer.tableId, offer.seat, offer.accountMoney, offer.balance, offer.tableMoney, offer.rate,
         offer.minimum, offer.maximum);
    m_ulTargetTableMin = offer.targetTableMin;
    m_ulTargetTableMax = offer.targetTableMax;
    // The offer's maximum is what the account can bring (its balance when
    // that is less); the label names the table's maximum where the offer
    // says it, or a short balance reads as the table's limit.
    if (m_ulTargetTableMax != 0)
        SetTranslationText(QStringLiteral("LB_MaxBuyInAmount"),
                           Globals::MoneyToString(m_eTableMoney, m_ulTargetTableMax, true));
    // Tested on the limits as offered, before the amount is clamped, since clamping would hide
    // that no amount fits both.
    if (m_ulMaximum < m_ulMinimum)
        SetError("NOTENOUGHMONEY");
    CGameModel* pModel = Model();
    // The clamps run from weakest to strongest, and the last one wins. A factor of 50 at a low
    // stake of 100 gives 5000; with a minimum of 2000, a maximum of 4000 and a balance of 3000 it
    // falls to 4000 and then to 3000. Without a model it starts at 0 and rises to the minimum.
    quint32 amount = pModel ? Saturated(quint64(DefaultFactor(pModel->GetGameType())) * pModel->GetStakesLow()) : 0;
    if (amount < m_ulMinimum)
        amount = m_ulMinimum;
    if (amount > m_ulMaximum)
        amount = m_ulMaximum;
    if (amount > m_ulBalance)
        amount = m_ulBalance;
    m_ulDefaultAmount = amount;
    m_bPasswordRequired = offer.passwordRequired;
    // The dialog is filled and shown first, because the rating warning is a window-modal box on
    // top of it.
    FinishFill();
    ShowRatingWarning(offer.tableRating, offer.playerRating);
}

void CBuyInDialogController::OpenRebuyDialog(const QByteArray& record)
{
    BuyInRecords::SRebuyOffer offer;
    if (m_bAnswered || !BuyInRecords::Read(record, offer))
        return;
    Fill(M_Rebuy, offer.tableId, offer.seat, offer.accountMoney, offer.balance, offer.tableMoney, offer.rate,
         offer.minimum, offer.maximum);
    m_ulChips = offer.chips;
    if (m_ulMaximum == 0)
        SetError("NOTENOUGHMONEY");
    // The maximum is for the whole stack, so a player with 7000 chips at a maximum of 6000 has no
    // room for more.
    if (m_ulChips > m_ulMaximum)
        SetError("TOOMUCHMONEY");
    CGameModel* pModel = Model();
    // The amount is what gets added, while the limits apply to amount plus chips. At a low stake
    // of 100 it starts at 5000; with 3000 chips and a maximum of 6000 the stack would be 8000, so
    // the amount becomes 3000. The sums are taken in 64 bits so that they cannot wrap.
    quint32 amount = pModel ? Saturated(50ull * pModel->GetStakesLow()) : 0;
    if (quint64(amount) + m_ulChips < m_ulMinimum)
        amount = MoneySum::Sub(m_ulMinimum, m_ulChips);
    if (quint64(amount) + m_ulChips > m_ulMaximum)
        amount = MoneySum::Sub(m_ulMaximum, m_ulChips);
    m_ulDefaultAmount = amount;
    FinishFill();
}

void CBuyInDialogController::FinishFill()
{
    // Must come before UpdateDynamicItems, which otherwise returns at once.
    m_bFilled = true;
    // Each refill starts the full time again.
    m_CountDown.Start(CountdownSeconds);
    SetBuyInAmount(m_ulDefaultAmount);
    UpdateDynamicItems();
    ExchangeBuyInAmount();
    slot_CountDownChanged();
    ShowWindow(true);
}

void CBuyInDialogController::ShowRatingWarning(quint8 tableRating, quint8 playerRating)
{
    // Unrated tables, and levels the rating table has no row for, warn of nothing.
    if (tableRating == 0 || playerRating >= CCasinoInfo::RatingLevels)
        return;
    const CCasinoInfo* pInfo = CCasinoInfo::GetInstance();
    // The two settings are the distances allowed below and above the player's level, both ends
    // included. At level 5 with distances 2 and 1, tables rated 3 to 6 pass without a word and a
    // table rated 7 brings up the question.
    const int lower = pInfo->GetRatingWarningSetting(playerRating, 0);
    const int upper = pInfo->GetRatingWarningSetting(playerRating, 1);
    const int table = tableRating;
    const int level = playerRating;
    if (table >= level - lower && table <= level + upper)
        return;
    // ShowBox emits a signal, and whatever is connected to it may delete this dialog; no member
    // may be touched before the pointer has been tested.
    QPointer<CBuyInDialogController> self(this);
    CMessageBox* pBox = ShowBox(Item("TABLE", "CORE"), Item("TABLERATING_HIGH", "PKRT"), CMessageBox::TYPE_YESNO);
    if (!self || !pBox)
        return;
    m_pRatingBox = pBox;
    connect(pBox, &CMessageBox::signal_ButtonClicked, this, &CBuyInDialogController::slot_RatingMessageBoxClicked);
}

// The signal goes out before the box is made, so a listener can react first. Null means that the
// dialog did not survive the signal, and callers that go on using members keep a guard of their
// own.
CMessageBox* CBuyInDialogController::ShowBox(const CTranslationItem& title, const CTranslationItem& text,
                                             CMessageBox::EMessageBoxType type)
{
    QPointer<CBuyInDialogController> self(this);
    emit signal_ShowMessageBox(title, text, type);
    if (!self)
        return nullptr;
    return CMessageBox::Create(this, type, title, text, Qt::AlignCenter, DialogWidget(), Qt::WindowModal);
}

CTranslationItem CBuyInDialogController::MoneyItem(const char* key, const char* area, quint32 amount) const
{
    CTranslationItem item = Item(key, area);
    item.SetPlaceholder(QStringLiteral("#money#"), Globals::MoneyToString(m_eTableMoney, amount, true));
    return item;
}

// Sets the stored text as well as the field, because the stored text is what ButtonBuyInClicked
// parses. The amount is in the table's currency.
void CBuyInDialogController::SetBuyInAmount(unsigned int amount)
{
    m_strAmount = Globals::MoneyToString(m_eTableMoney, amount, false);
    SetSimpleText(AmountEdit, m_strAmount);
    // Also without the field in the form.
    ExchangeBuyInAmount();
}

void CBuyInDialogController::ExchangeBuyInAmount()
{
    if (m_eTableMoney == m_eAccountMoney)
        return;
    // Parsing works on a copy, so m_strAmount stays exactly as typed. A text that is no amount
    // shows dashes here; the reason is reported only when the player confirms.
    QString text = m_strAmount;
    unsigned int value = 0;
    QString key;
    QString area;
    if (Globals::MoneyFromString(m_eTableMoney, text, &value, &key, &area))
        m_strEquates = Globals::MoneyToString(m_eAccountMoney, Globals::ExchangeMoneyBack(value, m_ulRate), true);
    else
        m_strEquates = QStringLiteral("---");
    SetSimpleText(EquatesEdit, m_strEquates);
}

void CBuyInDialogController::slot_LineEditChanged(QString identifier, QString text)
{
    if (identifier == AmountEdit) {
        // The text is kept without being written back to the field, which would disturb the
        // player's typing.
        m_strAmount = text;
        ExchangeBuyInAmount();
    } else if (identifier == PasswordEdit) {
        m_strPassword = text;
    } else {
        CUiController::slot_LineEditChanged(identifier, text);
    }
}

void CBuyInDialogController::slot_PushButtonClicked(QString identifier)
{
    if (identifier == QLatin1String("PB_BuyIn")) {
        ButtonBuyInClicked();
    } else if (identifier == QLatin1String("PB_Cancel")) {
        ButtonCancelClicked();
    } else if (identifier == QLatin1String("PB_CashierMorePlaymoney")) {
        // By the table's money alone, whatever the button reads.
        if (m_eTableMoney == GlobalDefines::MONEYTYPE_PLAY)
            RequestMorePlayMoney();
        else if (CPluginInterfaceFunctions* pPlugin = TableComposition::Plugin())
            pPlugin->OpenWebPage(WebLinks::Cashier, false);
    } else if (identifier == QLatin1String("PB_Min")) {
        ButtonMinClicked();
    } else if (identifier == QLatin1String("PB_Max")) {
        ButtonMaxClicked();
    } else {
        CUiController::slot_PushButtonClicked(identifier);
    }
}

void CBuyInDialogController::ButtonMinClicked()
{
    // In rebuy mode the limits are of the whole stack: the amount adds to the chips.
    const quint32 limit = m_eMode == M_Rebuy ? MoneySum::Sub(m_ulMinimum, m_ulChips) : m_ulMinimum;
    // With a minimum of 4000 and 1500 chips on the table a rebuy needs 2500; a balance of 2000
    // lowers that to 2000.
    SetBuyInAmount(std::min(limit, m_ulBalance));
}

void CBuyInDialogController::ButtonMaxClicked()
{
    const quint32 limit = m_eMode == M_Rebuy ? MoneySum::Sub(m_ulMaximum, m_ulChips) : m_ulMaximum;
    // With a maximum of 10000 and 1500 chips there is room for 8500; a balance of 6000 lowers that
    // to 6000.
    SetBuyInAmount(std::min(limit, m_ulBalance));
}

void CBuyInDialogController::ButtonCancelClicked()
{
    AnswerAndClose(true);
}

// Ends in one of two ways: the request is sent and the dialog closes, or a message says what is
// wrong, the field gets an amount to go on from, and the dialog stays open with its countdown
// running.
void CBuyInDialogController::ButtonBuyInClicked()
{
    if (m_bAnswered || !m_bFilled)
        return;
    QString text = m_strAmount;
    unsigned int amount = 0;
    QString key;
    QString area;
    // On failure the parser supplies the key and area of the message that explains why.
    if (!Globals::MoneyFromString(m_eTableMoney, text, &amount, &key, &area)) {
        CTranslationItem message;
        message.SetTranslationKey(key, area);
        QPointer<CBuyInDialogController> self(this);
        ShowBox(CTranslationItem(), message, CMessageBox::TYPE_OK);
        if (self)
            SetBuyInAmount(m_ulDefaultAmount);
        return;
    }
    // The amount put into the field after a refusal. The accepted cases return before it is used.
    quint32 reset = 0;
    CTranslationItem refusal;
    // Checked first and in both modes: an amount within the table's limits is still refused when
    // the account cannot cover it.
    if (amount > m_ulBalance) {
        refusal = Item("BUYINDLG_NOTENOUGHCASH", "CORE");
        reset = m_ulBalance;
    } else if (m_eMode == M_BuyIn) {
        if (amount < m_ulMinimum) {
            refusal = MoneyItem("MIN_BUYIN", "PKRT", m_ulMinimum);
            reset = m_ulMinimum;
        } else if (amount > m_ulMaximum) {
            refusal = MoneyItem("MAX_BUYIN", "PKRT", m_ulMaximum);
            reset = m_ulMaximum;
        } else {
            RequestBuyIn(amount);
            AnswerAndClose(false);
            return;
        }
    } else {
        // Widened before adding, so a very large amount cannot wrap round to a small stack and
        // pass the maximum.
        const quint64 stack = quint64(amount) + m_ulChips;
        CGameModel* pModel = Model();
        const bool allIn = pModel && pModel->HasPlayerState(m_ucSeat, GameDefines::PS_BUSTED);
        // The minimum binds only a busted player. With a minimum of 2000, a busted player without
        // chips who types 1000 is refused and offered 2000, while one still playing with 500 chips
        // may add 1000 and have 1500.
        if (allIn && stack < m_ulMinimum) {
            reset = MoneySum::Sub(m_ulMinimum, m_ulChips);
            refusal = MoneyItem("MIN_BUYIN", "PKRT", reset);
        } else if (stack > m_ulMaximum) {
            // With 5000 chips and a maximum of 6000, an amount of 2000 is refused and 1000 is put
            // in its place; the message names that 1000 too, not the stack's limit.
            reset = MoneySum::Sub(m_ulMaximum, m_ulChips);
            refusal = MoneyItem("MAX_BUYIN", "PKRT", reset);
        } else {
            RequestRebuy(amount);
            AnswerAndClose(false);
            return;
        }
    }
    QPointer<CBuyInDialogController> self(this);
    ShowBox(CTranslationItem(), refusal, CMessageBox::TYPE_OK);
    if (self)
        SetBuyInAmount(reset);
}

// Cancel button, closed window, run-out countdown and refused rating warning all meet here, and so
// does a request just sent. The flag is set before anything else happens, so a second of these
// events, arriving before the deletion, sends nothing more.
void CBuyInDialogController::AnswerAndClose(bool cancel)
{
    if (m_bAnswered)
        return;
    m_bAnswered = true;
    m_CountDown.Stop();
    if (cancel)
        RequestCancel();
    deleteLater();
}

// Closes without telling the server anything, unlike AnswerAndClose(true), which sends a cancel
// for a buy-in.
void CBuyInDialogController::Dismiss()
{
    if (m_bAnswered)
        return;
    m_bAnswered = true;
    m_CountDown.Stop();
    deleteLater();
}

void CBuyInDialogController::WindowCloseEvent()
{
    AnswerAndClose(true);
}

void CBuyInDialogController::slot_CountDownChanged()
{
    // The countdown supplies its time as a translatable item, which goes into the label's own text
    // as a placeholder.
    CTranslationItem seconds = m_CountDown.GetText();
    SetTranslationPlaceholder(QStringLiteral("LB_Countdown"), QStringLiteral("#sec#"), seconds);
}

// Letting the time run out counts as a cancel, so an offered seat is given an answer.
void CBuyInDialogController::slot_CountDownFinished()
{
    AnswerAndClose(true);
}

void CBuyInDialogController::slot_RatingMessageBoxClicked(CMessageBox::EButtonID buttonID)
{
    // Any other button leaves the dialog open for the player to go on with the buy-in.
    if (buttonID == CMessageBox::BUTTON_NO)
        AnswerAndClose(true);
}

void CBuyInDialogController::RequestCancel()
{
    // Only an offered seat is declined to the server; a rebuy dialog closes without a packet.
    if (m_eMode != M_BuyIn || !m_pTableWindow)
        return;
    QByteArray packet = CWireWriter().WriteZeros(BuyInWrapperSize).WriteTag("BYNC").WriteU8(m_ucSeat).Data();
    TableComposition::TableWindowSendPacket(m_pTableWindow, packet.data(), quint16(packet.size()), false);
}

// Sends the chips to add, not the stack they lead to. The packet names no seat.
void CBuyInDialogController::RequestRebuy(unsigned int amount)
{
    if (!m_pTableWindow)
        return;
    QByteArray packet = CWireWriter().WriteZeros(BuyInWrapperSize).WriteTag("MKR2").WriteU32(amount).Data();
    TableComposition::TableWindowSendPacket(m_pTableWindow, packet.data(), quint16(packet.size()), false);
}

void CBuyInDialogController::RequestBuyIn(unsigned int amount)
{
    if (!m_pTableWindow)
        return;
    QByteArray password(PasswordSize, '\0');
    if (m_bPasswordRequired) {
        // Cut to the field's width before copying, so the copy cannot run past the buffer; a
        // shorter password leaves the remaining zero bytes in place. Without a required password
        // the field stays all zeros, whatever was typed.
        const QByteArray typed = m_strPassword.toLatin1().left(PasswordSize);
        std::copy(typed.cbegin(), typed.cend(), password.begin());
    }
    quint32 lower = 0;
    quint32 target = 0;
    // The auto top-up rules travel with the buy-in as chip counts worked out for this amount,
    // using the target table limits of the seat offer. Without a model both stay 0.
    if (CGameModel* pModel = Model()) {
        const CAutoTopUpModel* pTopUp = CAutoTopUpModel::GetInstance();
        lower = pTopUp->GetLowerLimitChips(pModel->GetMoneyType(), pModel->GetLimitType(), amount);
        target = pTopUp->GetTargetChips(pModel->GetMoneyType(), pModel->GetLimitType(), amount,
                                        pModel->GetBigBlind(), m_ulTargetTableMin, m_ulTargetTableMax);
    }
    // The order and widths of the fields are the packet's layout: seat, amount, a zero byte,
    // twelve password bytes, then the lower limit and the target.
    QByteArray packet = CWireWriter()
                            .WriteZeros(BuyInWrapperSize)
                            .WriteTag("BYNR")
                            .WriteU8(m_ucSeat)
                            .WriteU32(amount)
                            .WriteU8(0)
                            .WriteBytes(password)
                            .WriteU32(lower)
                            .WriteU32(target)
                            .Data();
    TableComposition::TableWindowSendPacket(m_pTableWindow, packet.data(), quint16(packet.size()), false);
    // The typed password is not kept past its one use.
    password.fill('\0');
    packet.fill('\0');
}

// The table id is the one from the last offer read. Without the plugin interface nothing is sent.
// The reply arrives separately, through the two methods below.
void CBuyInDialogController::RequestMorePlayMoney()
{
    if (CPluginInterfaceFunctions* pPlugin = TableComposition::Plugin()) {
        const QByteArray payload(12, '\0');
        pPlugin->SendToServer("CASH", TableComposition::TableModuleID(), m_ulTableID, payload.constData(),
                              payload.size(), true);
    }
}

// False means that the record is not a grant, and nothing has been shown. True means that it was
// dealt with, even if the dialog was deleted while its message was being put up.
bool CBuyInDialogController::ProcessMorePlayMoneySucess(const QByteArray& data)
{
    SPlayMoneyAnswer answer;
    if (!BuyInRecords::Read(data, answer) || answer.tag != KvTag("MPMG"))
        return false;
    CTranslationItem text = Item("MOREPLAYMONEYOK", "CORE");
    // Play chips, grouped as the balance above it in the dialog.
    text.SetPlaceholder(QStringLiteral("#money#"),
                        Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY, answer.value, true));
    CTranslationItem chips = Item("PLAYCHIPS", "CORE");
    text.SetPlaceholder(QStringLiteral("#cl#"), chips);
    QPointer<CBuyInDialogController> self(this);
    ShowBox(CTranslationItem(), text, CMessageBox::TYPE_OK);
    // Both members belong to a dialog that may be gone after ShowBox, so the guard has to be
    // tested first.
    if (!self || !m_pTableWindow)
        return true;
    // The new offer refills this dialog.
    if (m_eMode == M_Rebuy)
        TableComposition::TableWindowRequestRebuy(m_pTableWindow);
    else if (m_eMode == M_BuyIn)
        TableComposition::TableWindowRequestTakeSeat(m_pTableWindow, m_ucSeat);
    return true;
}

// Accepts only the refusal tag, as its counterpart accepts only the grant. The dialog keeps its
// offer and amount, since a refusal changes no balance.
bool CBuyInDialogController::ProcessMorePlayMoneyFailure(const QByteArray& data)
{
    SPlayMoneyAnswer answer;
    if (!BuyInRecords::Read(data, answer) || answer.tag != KvTag("MPMR"))
        return false;
    // Used for any reason other than the two tested below, so an unknown tag still gives the
    // player a message.
    const char* key = "SERR";
    if (answer.value == KvTag("TMPM"))
        key = "TOO_MUCH_PLAYMONEY";
    else if (answer.value == KvTag("NLGN"))
        key = "NLGN";
    ShowBox(Item("ERROR_DIALOG_TITLE", "CORE"), Item(key, "CORE"), CMessageBox::TYPE_OK);
    return true;
}
