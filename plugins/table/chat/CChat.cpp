/*
 * Runs the chat panel docked in a table view, where chat, notes, statistics and tournament
 * information share one place and a single area shows at a time. Tab clicks store the chosen area
 * in the chat data model, and UpdateActiveAreas then sets containers and tabs from it. Typed text
 * goes into the same model on every change, and sending reads it from there. Because area and text
 * live in the model, the panel can delete itself on undocking and a later one can pick them up
 * again.
 */
#include "CChat.h"

#include "CButton.h"
#include "CChatBox.h"
#include "CChatModel.h"
#include "CCssStyle.h"
#include "CCustomScene.h"
#include "CGameModel.h"
#include "CNotesEdit.h"
#include "CSceneContainerItem.h"
#include "CTableCustomView.h"
#include "CTableSounds.h"
#include "CUserInfo.h"

#include <QLineEdit>
#include <QRegExpValidator>
#include <QScrollBar>
#include <QTextBrowser>

using namespace GameDefines;

namespace {
// Indexed by the integer value of ChatType. Entry 0 has no style and is null, so loops over this
// table start at 1; the types 1 to 3 share the dealer's format.
const char* const ChatFormatIds[] = {nullptr,
                                     "ChatFont_Dealer",
                                     "ChatFont_Dealer",
                                     "ChatFont_Dealer",
                                     "ChatFont_Player",
                                     "ChatFont_AdminNormal",
                                     "ChatFont_AdminWarning",
                                     "ChatFont_CasinoNormal",
                                     "ChatFont_CasinoWarning",
                                     "ChatFont_Observer"};

const char* const ChatContainer = "container.chatdialog.chat";
const char* const NotesContainer = "container.chatdialog.notes";
const char* const StatsContainer = "container.chatdialog.stats";
const char* const TrnInfoContainer = "container.chatdialog.trninfo";
const char* const MenuContainer = "container.chatdialog.notesplayer.menu";
} // namespace

// Creates the buttons and widgets first and loads content last, since the update methods work on
// these members.
CChat::CChat(QObject* parent, CTableCustomView* view, CChatDataModel* model)
    : CTableElement(parent, view), CChatControllerMain(model)
{
    CUserInfo* user = CUserInfo::GetInstance();
    connect(user, &CUserInfo::signal_LoginStateChanged, this, &CChat::slot_LoginStateChange);
    connect(user, &CUserInfo::signal_ChatBlockedChanged, this, &CChat::slot_ChatBlockStateChanged);
    connect(CChatModel::GetInstance(), &CChatModel::signal_SettingsChanged, this, &CChat::slot_RefreshChatBox);

    m_pShowChat = MakeButton(QStringLiteral("chatdialog.showchat"), true);
    m_pShowChat->SetTranslationKey(QStringLiteral("CHAT"), QStringLiteral("CORE"));
    connect(m_pShowChat, &CButton::signal_Clicked, this, &CChat::slot_ButtonShowChatClicked);

    m_Background.Init(view, QStringLiteral("chatdialog.bg"));

    m_pChatTab = MakeButton(QStringLiteral("chatdialog.chat"), true);
    m_pChatTab->SetTranslationKey(QStringLiteral("CHAT"), QStringLiteral("CORE"));
    connect(m_pChatTab, &CButton::signal_Clicked, this, &CChat::slot_ButtonChatClicked);

    // The widgets are created without a parent and then handed to their scene items through
    // SetWidget.
    m_pChatBox = new CChatBox;
    m_pChatBox->setObjectName(QStringLiteral("TB_Chat"));

    m_pInput = new QLineEdit;
    m_pInput->setObjectName(QStringLiteral("LE_Input"));
    // Seven-bit characters only, as the room's chat takes them.
    m_pInput->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[\\x0000-\\x007f]*")), this));
    // Return and the send button lead to the same slot, so both pass the same checks.
    connect(m_pInput, &QLineEdit::returnPressed, this, &CChat::slot_ButtonSendClicked);
    // textChanged also fires when the code itself sets the text, so a block notice put into the
    // field reaches the model too. That is why sending and restoring ask IsBlockedText.
    connect(m_pInput, &QLineEdit::textChanged, this, &CChat::slot_ChatInputChanged);

    m_ChatBoxItem.Init(view, QStringLiteral("widget.chatdialog.chatbox"));
    m_ChatBoxItem.SetWidget(m_pChatBox);
    m_InputItem.Init(view, QStringLiteral("widget.chatdialog.input"));
    m_InputItem.SetWidget(m_pInput);

    m_pSend = MakeButton(QStringLiteral("chatdialog.send"), false);
    m_pSend->SetTranslationText(QStringLiteral("\u25b6"));
    connect(m_pSend, &CButton::signal_Clicked, this, &CChat::slot_ButtonSendClicked);

    m_pNotesTab = MakeButton(QStringLiteral("chatdialog.notes"), true);
    m_pNotesTab->SetTranslationKey(QStringLiteral("NOTE"), QStringLiteral("CORE"));
    connect(m_pNotesTab, &CButton::signal_Clicked, this, &CChat::slot_ButtonNotesClicked);

    m_pNotesEdit = new CNotesEdit(QString(), nullptr);
    m_pNotesEdit->setObjectName(QStringLiteral("TE_PlayerNotes"));
    m_NotesEditItem.Init(view, QStringLiteral("widget.chatdialog.notesedit"));
    m_NotesEditItem.SetWidget(m_pNotesEdit);

    // The text stays empty until UpdatePlayerNotesNick puts in the selected nick.
    m_pNotesPlayer = MakeButton(QStringLiteral("chatdialog.notesplayer"), true);
    m_pNotesPlayer->SetTranslationText(QString());
    connect(m_pNotesPlayer, &CButton::signal_Clicked, this, &CChat::slot_ButtonNotesPlayer);
    connect(m_pNotesPlayer, &CButton::signal_HoverEvent, this, &CChat::slot_NotesPlayerHoverEvent);

    // The button types count from 1, so entry 0 is "notesmenu.player1". The entries share one
    // click slot, which finds the entry by its sender.
    for (int entry = 0; entry < MenuEntries; ++entry) {
        CButton* button = MakeButton(QStringLiteral("notesmenu.player%1").arg(entry + 1), false);
        button->SetTranslationText(QString());
        connect(button, &CButton::signal_Clicked, this, &CChat::slot_ButtonNotesMenuPlayer);
        connect(button, &CButton::signal_HoverEvent, this, &CChat::slot_NotesPlayerHoverEvent);
        m_apMenu[entry] = button;
    }

    // A single-shot timer: it runs once after the pointer has left the menu and is started again
    // by the next hover event.
    m_MenuAutoHide.setSingleShot(true);
    m_MenuAutoHide.setInterval(MenuAutoHideMs);
    connect(&m_MenuAutoHide, &QTimer::timeout, this, &CChat::slot_TimerNotesPlayerMenuAutoHide);
    SetNotesPlayerMenuVisible(false);

    m_pStatsTab = MakeButton(QStringLiteral("chatdialog.stats"), true);
    m_pStatsTab->SetTranslationKey(QStringLiteral("STAT"), QStringLiteral("CORE"));
    connect(m_pStatsTab, &CButton::signal_Clicked, this, &CChat::slot_ButtonStatsClicked);
    m_pStats = MakeBrowser(QStringLiteral("TB_Stats"));
    m_StatsItem.Init(view, QStringLiteral("widget.chatdialog.stats"));
    m_StatsItem.SetWidget(m_pStats);

    m_pTrnInfoTab = MakeButton(QStringLiteral("chatdialog.trninfo"), true);
    m_pTrnInfoTab->SetTranslationKey(QStringLiteral("TOURNEY"), QStringLiteral("CORE"));
    connect(m_pTrnInfoTab, &CButton::signal_Clicked, this, &CChat::slot_ButtonTrnInfoClicked);
    m_pTrnInfo = MakeBrowser(QStringLiteral("TB_TrnInfo"));
    m_TrnInfoItem.Init(view, QStringLiteral("widget.chatdialog.trninfo"));
    m_TrnInfoItem.SetWidget(m_pTrnInfo);

    m_pUndock = MakeButton(QStringLiteral("chatdialog.undock"), false);
    m_pUndock->SetTranslationText(QStringLiteral("\u21f1"));
    connect(m_pUndock, &CButton::signal_Clicked, this, &CChat::slot_ButtonUndockClicked);

    // What was typed before the swap comes back, unless it was a notice.
    if (!model->IsBlockedText())
        m_pInput->setText(model->GetChatText());

    // The view may be null, in which case there is no game model either.
    SetGameModel(view ? view->GetGameModel() : nullptr);
    RefreshChatBox();
    CssChanged();
}

CChat::~CChat() = default;

// The tabs, the show-chat button and the player button are checkable and keep an on state; send,
// undock and the menu entries only report clicks.
CButton* CChat::MakeButton(const QString& type, bool checkable)
{
    auto* button = new CButton(this, GetView());
    button->SetCheckable(checkable);
    button->SetButtonType(type);
    return button;
}

QTextBrowser* CChat::MakeBrowser(const QString& name)
{
    auto* browser = new QTextBrowser;
    browser->setObjectName(name);
    // The scroll bars are widgets with a policy of their own, so turning the menu off on the
    // browser alone would not cover them.
    browser->setContextMenuPolicy(Qt::NoContextMenu);
    browser->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    browser->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    // With an ignored policy the size hint of the content has no say in the size of the browser.
    browser->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    OpenLinksOnWebPage(browser);
    return browser;
}

// Gives null for an entry out of range, and also when the button has already been destroyed.
CButton* CChat::GetMenuButton(int entry) const
{
    return entry >= 0 && entry < MenuEntries ? m_apMenu[entry].data() : nullptr;
}

// Without a view, docking counts as allowed.
bool CChat::IsDockingDisabled() const
{
    CTableCustomView* view = GetView();
    return view && view->m_Settings.bDisableDockedChat;
}

// Does nothing when the view, the scene or the container is absent, so callers need no checks of
// their own.
void CChat::SetContainerVisible(const QString& alias, bool visible)
{
    CTableCustomView* view = GetView();
    CCustomScene* scene = view ? view->GetScene() : nullptr;
    if (CSceneContainerItem* container = scene ? scene->GetSceneContainerItem(alias) : nullptr)
        container->setVisible(visible);
}

// An absent view, scene or container counts as hidden.
bool CChat::IsContainerVisible(const QString& alias) const
{
    CTableCustomView* view = GetView();
    CCustomScene* scene = view ? view->GetScene() : nullptr;
    const CSceneContainerItem* container = scene ? scene->GetSceneContainerItem(alias) : nullptr;
    return container && container->isVisible();
}

// Switches between two states: with docking disabled only the show-chat button remains, otherwise
// the panel shows and that button hides. Everything is first shown or hidden as a block, and the
// update calls at the end then narrow it down.
void CChat::UpdateItem()
{
    const bool disabled = IsDockingDisabled();
    if (m_pShowChat)
        m_pShowChat->SetVisible(disabled);
    for (CButton* button : {m_pChatTab.data(), m_pNotesTab.data(), m_pStatsTab.data(), m_pTrnInfoTab.data(),
                            m_pUndock.data(), m_pSend.data(), m_pNotesPlayer.data()}) {
        if (button)
            button->SetVisible(!disabled);
    }
    m_Background.setVisible(!disabled);
    for (CSceneWidgetItem* item : {&m_ChatBoxItem, &m_InputItem, &m_NotesEditItem, &m_StatsItem, &m_TrnInfoItem})
        item->setVisible(!disabled);
    // The menu entries start hidden in both states; UpdatePlayerComboBox shows again those that
    // have a nick.
    for (const QPointer<CButton>& entry : m_apMenu) {
        if (entry)
            entry->SetVisible(false);
    }
    // A panel reduced to its button needs no content, so the updates below are skipped.
    if (disabled)
        return;
    UpdateLayout();
    RefreshChatBox();
    UpdatePlayers();
    UpdatePlayerComboBox();
    UpdateTournamentInfoText();
    SetNotesPlayerMenuVisible(false);
}

// The notice is translated again before it is compared. The field is overwritten only when there
// is a notice, so text the player is typing survives a language change.
void CChat::TranslationChanged()
{
    m_BlockNotice.ReTranslate();
    if (m_pInput && !m_BlockNotice.GetTranslatedText().isEmpty())
        m_pInput->setText(m_BlockNotice.GetTranslatedText());
    UpdateTranslation();
}

// Reads the format for each chat type again. Without a style the formats fall back to the default
// instead of keeping old values.
void CChat::CssChanged()
{
    CTableCustomView* view = GetView();
    CCssStyle* style = view ? view->GetCurrentStyle() : nullptr;
    for (int kind = 1; kind < 10; ++kind) {
        m_aFormats[kind] = style ? style->GetTextFormat(QStringLiteral("QTextBrowser"), QString(),
                                                        QLatin1String(ChatFormatIds[kind]), QString())
                                 : QTextCharFormat();
    }
    // A format is applied when a message is added, so lines already in the box need a refresh to
    // take the new one.
    RefreshChatBox();
}

void CChat::UpdateTournamentInfoText()
{
    // The qualified call takes the game model of the controller base. It may be null, and the
    // information is then empty.
    const CGameModel* model = CChatControllerMain::GetGameModel();
    if (m_pTrnInfo)
        SetBrowserHtml(m_pTrnInfo, m_TrnInfoShown, model ? model->GetTournamentInfo() : QString());
    UpdateTournamentInfoLayout();
}

void CChat::UpdateStatsText()
{
    if (m_pStats)
        SetBrowserHtml(m_pStats, m_StatsShown, GetStatsText());
}

// Every table information and own seat asks again: the same text is laid
// out (and the reader's place in it lost) only when it changed.
void CChat::SetBrowserHtml(QTextBrowser* browser, SShownHtml& shown, const QString& html)
{
    // The set flag tells a browser that was never filled from one filled with an empty text, so
    // the first call gets through even with empty html.
    if (shown.set && shown.html == html)
        return;
    shown.set = true;
    shown.html = html;
    // The comparison above holds only while all html for these browsers passes through here;
    // setting it elsewhere would leave the remembered text out of date.
    browser->setHtml(html);
}

// A view that shows only the show-chat button keeps its tabs hidden,
// whatever a later login or seat change says.
void CChat::UpdateNotesLayout()
{
    if (m_pNotesTab)
        m_pNotesTab->SetVisible(!IsDockingDisabled() && CUserInfo::GetInstance()->IsLoggedIn());
}

// Beyond the login that the notes tab needs too, this tab depends on ShowsStatistics.
void CChat::UpdateStatsLayout()
{
    if (m_pStatsTab)
        m_pStatsTab->SetVisible(!IsDockingDisabled() && CUserInfo::GetInstance()->IsLoggedIn() &&
                                ShowsStatistics());
}

// Shown to a logged-in player only while PlaysTournament holds.
void CChat::UpdateTournamentInfoLayout()
{
    if (m_pTrnInfoTab)
        m_pTrnInfoTab->SetVisible(!IsDockingDisabled() && CUserInfo::GetInstance()->IsLoggedIn() &&
                                  PlaysTournament());
}

// Entry and nick share an index, which slot_ButtonNotesMenuPlayer relies on. Three nicks show
// entries 0 to 2 and hide the rest; nicks beyond MenuEntries get no button.
void CChat::UpdatePlayerComboBox()
{
    const QStringList nicks = GetChatDataModel()->GetPlayerNickList();
    for (int entry = 0; entry < MenuEntries; ++entry) {
        CButton* button = m_apMenu[entry];
        if (!button)
            continue;
        if (entry < nicks.size()) {
            button->SetTranslationText(nicks.at(entry));
            button->SetVisible(true);
        } else {
            button->SetVisible(false);
        }
    }
    UpdatePlayerNotesNick(GetChatDataModel()->GetSelectedPlayerNick());
}

// The editor and the button change together, so the nick shown is the one whose notes are being
// edited.
void CChat::UpdatePlayerNotesNick(const QString& nick)
{
    if (m_pNotesEdit)
        m_pNotesEdit->SetPlayerNick(nick);
    if (m_pNotesPlayer)
        m_pNotesPlayer->SetTranslationText(nick);
}

void CChat::ClearChatBox()
{
    if (m_pChatBox)
        m_pChatBox->Clear();
}

// UpdateChatInput reports whether chat is blocked and is given the notice that TranslationChanged
// later translates again. The send button follows the same result.
void CChat::UpdateChatLayout()
{
    const bool blocked = UpdateChatInput(m_pInput, m_BlockNotice);
    if (m_pSend)
        m_pSend->SetEnabled(!blocked);
}

// Reduces the stored area flags to one and makes containers and tabs agree with it. The first flag
// set in the order chat, notes, tournament information, statistics wins: notes and statistics
// together show the notes, and no flag at all shows the chat.
void CChat::UpdateActiveAreas()
{
    CChatDataModel* model = GetChatDataModel();
    // Without a login only the chat is available, so an area chosen earlier is dropped here.
    if (!CUserInfo::GetInstance()->IsLoggedIn())
        model->SetActiveAreas(CChatDataModel::CBA_Chat);
    CChatDataModel::ChatBoxArea shown = CChatDataModel::CBA_Chat;
    for (CChatDataModel::ChatBoxArea area : {CChatDataModel::CBA_Chat, CChatDataModel::CBA_Notes,
                                             CChatDataModel::CBA_TournamentInfo, CChatDataModel::CBA_Statistics}) {
        if (model->GetActiveAreas().testFlag(area)) {
            shown = area;
            break;
        }
    }
    // Writing the result back leaves exactly one area in the model.
    model->SetActiveAreas(shown);
    SetContainerVisible(QLatin1String(ChatContainer), shown == CChatDataModel::CBA_Chat);
    SetContainerVisible(QLatin1String(NotesContainer), shown == CChatDataModel::CBA_Notes);
    SetContainerVisible(QLatin1String(StatsContainer), shown == CChatDataModel::CBA_Statistics);
    SetContainerVisible(QLatin1String(TrnInfoContainer), shown == CChatDataModel::CBA_TournamentInfo);
    // Setting all four tabs on every pass makes them act as a group: the shown one is checked and
    // the others are released.
    if (m_pChatTab)
        m_pChatTab->SetChecked(shown == CChatDataModel::CBA_Chat);
    if (m_pNotesTab)
        m_pNotesTab->SetChecked(shown == CChatDataModel::CBA_Notes);
    if (m_pTrnInfoTab)
        m_pTrnInfoTab->SetChecked(shown == CChatDataModel::CBA_TournamentInfo);
    if (m_pStatsTab)
        m_pStatsTab->SetChecked(shown == CChatDataModel::CBA_Statistics);
}

void CChat::UpdatePlayerModels()
{
    WatchPlayerModels(this, [this] { RefreshChatBox(); });
}

// Messages with isNew false are only put into the box; they play no sound and emit no signal.
void CChat::AddChatMessage(ChatType type, const QString& sender, const QString& text, bool isNew)
{
    if (isNew && (type == CT_PLAYER || type == CT_OBSERVER))
        CTableSounds::GetInstance()->PlaySound(CTableSounds::TS_CHAT, GetView());
    if (!m_pChatBox)
        return;
    // Types outside 1 to 9 have no entry in the format array and use the default format.
    const int kind = int(type);
    m_pChatBox->AddChatMessage(sender, text, kind > 0 && kind < 10 ? m_aFormats[kind] : QTextCharFormat(),
                               LinksAllowed(type));
    if (isNew && type == CT_PLAYER) {
        const quint8 seat = FindSeatOfSender(sender);
        // 255 means that no seat was found for the sender, so there is no seat to report the text
        // for.
        if (seat != 255)
            emit signal_NewPlayerChat(seat, text);
    }
}

// The area is stored before anything else, so the choice outlasts this object when it is deleted
// below.
void CChat::SetArea(CChatDataModel::ChatBoxArea area, bool on)
{
    GetChatDataModel()->SetActiveAreas(area);
    // A view that shows no docked chat opens the window on the notes.
    if (area == CChatDataModel::CBA_Notes && on && IsDockingDisabled()) {
        // deleteLater leaves the object alive until control returns to the event loop, so the
        // calling click slot can still finish.
        deleteLater();
        return;
    }
    UpdateActiveAreas();
}

// The timer is stopped first, or a timeout left from an earlier opening could close a menu just
// opened. Container and checked state are always set together here.
void CChat::SetNotesPlayerMenuVisible(bool visible)
{
    m_MenuAutoHide.stop();
    SetContainerVisible(QLatin1String(MenuContainer), visible);
    if (m_pNotesPlayer)
        m_pNotesPlayer->SetChecked(visible);
}

// Counts as open only when the container is visible and the button is checked.
bool CChat::IsNotesPlayerMenuVisible() const
{
    return IsContainerVisible(QLatin1String(MenuContainer)) && m_pNotesPlayer && m_pNotesPlayer->IsChecked();
}

void CChat::slot_ButtonShowChatClicked()
{
    // The signal comes from a button of this panel, so the panel must not be destroyed while that
    // signal is still being handled.
    deleteLater();
}

void CChat::slot_ButtonChatClicked()
{
    SetArea(CChatDataModel::CBA_Chat, true);
}

void CChat::slot_ButtonNotesClicked()
{
    SetArea(CChatDataModel::CBA_Notes, true);
}

void CChat::slot_ButtonTrnInfoClicked()
{
    SetArea(CChatDataModel::CBA_TournamentInfo, true);
    // The area is shown first with the text at hand, and the information is then requested.
    RequestMyTournamentInfo();
}

void CChat::slot_ButtonStatsClicked()
{
    SetArea(CChatDataModel::CBA_Statistics, true);
}

void CChat::slot_ButtonUndockClicked()
{
    deleteLater();
}

void CChat::slot_ButtonSendClicked()
{
    // Read from the model, which slot_ChatInputChanged keeps equal to the field.
    const QString text = GetChatDataModel()->GetChatText();
    // An empty line is not sent, and neither is a block notice standing in the field.
    if (text.isEmpty() || GetChatDataModel()->IsBlockedText())
        return;
    SendPlayerChat(text);
    // Clearing fires textChanged and so empties the model text as well; a second Return then finds
    // nothing to send.
    if (m_pInput)
        m_pInput->clear();
    if (m_pChatBox)
        m_pChatBox->ScrollToEnd();
}

void CChat::slot_ButtonNotesPlayer()
{
    // The menu follows the checked state of the button, so one click opens it and the next closes
    // it.
    SetNotesPlayerMenuVisible(m_pNotesPlayer && m_pNotesPlayer->IsChecked());
}

void CChat::slot_ButtonNotesMenuPlayer()
{
    // Closed before the lookup, so the menu goes away even if no player matches.
    SetNotesPlayerMenuVisible(false);
    int entry = 0;
    while (entry < MenuEntries && m_apMenu[entry] != sender())
        ++entry;
    const QStringList nicks = GetChatDataModel()->GetPlayerNickList();
    // The entry equals MenuEntries when no button matched the sender. The list is read afresh and
    // may be shorter than when the menu was filled, so the index is checked against it too.
    if (entry == MenuEntries || entry >= nicks.size())
        return;
    SetNotesPlayer(nicks.at(entry));
}

// Treats the player button and its entries as one hover area: leaving one starts the timer, and
// entering another stops it before the menu closes.
void CChat::slot_NotesPlayerHoverEvent()
{
    // With the menu closed there is nothing to hide, so hovering over the button starts no timer.
    if (!m_pNotesPlayer || !m_pNotesPlayer->IsChecked())
        return;
    bool hovered = m_pNotesPlayer->IsHovered();
    for (const QPointer<CButton>& entry : m_apMenu)
        hovered = hovered || (entry && entry->IsHovered());
    if (hovered)
        m_MenuAutoHide.stop();
    else
        m_MenuAutoHide.start();
}

void CChat::slot_TimerNotesPlayerMenuAutoHide()
{
    SetNotesPlayerMenuVisible(false);
}

// Runs for typed and for programmatic changes alike and keeps the model in step with the field.
void CChat::slot_ChatInputChanged(QString text)
{
    GetChatDataModel()->SetChatText(text);
}

void CChat::slot_RefreshChatBox()
{
    RefreshChatBox();
}

void CChat::slot_LoginStateChange()
{
    UpdateLayout();
}

// A changed block affects only the input field and the send button, so the rest of the layout is
// left alone.
void CChat::slot_ChatBlockStateChanged()
{
    UpdateChatLayout();
}
