#include "CChat.h"

#include "CButton.h"
#include "CChatBox.h"
#include "CChatModel.h"
#include "CCssStyle.h"
#include "CCustomScene.h"
#include "CGameModel.h"
#include "CSceneContainerItem.h"
#include "CTableCustomView.h"
#include "CTableSounds.h"
#include "CUserInfo.h"

#include <QLineEdit>
#include <QRegExpValidator>
#include <QScrollBar>

using namespace GameDefines;

namespace {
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
} // namespace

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

    m_pChatBox = new CChatBox;
    m_pChatBox->setObjectName(QStringLiteral("TB_Chat"));

    m_pInput = new QLineEdit;
    m_pInput->setObjectName(QStringLiteral("LE_Input"));
    // Seven-bit characters only, as the room's chat takes them.
    m_pInput->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[\\x0000-\\x007f]*")), this));
    connect(m_pInput, &QLineEdit::returnPressed, this, &CChat::slot_ButtonSendClicked);
    connect(m_pInput, &QLineEdit::textChanged, this, &CChat::slot_ChatInputChanged);

    m_ChatBoxItem.Init(view, QStringLiteral("widget.chatdialog.chatbox"));
    m_ChatBoxItem.SetWidget(m_pChatBox);
    m_InputItem.Init(view, QStringLiteral("widget.chatdialog.input"));
    m_InputItem.SetWidget(m_pInput);

    m_pSend = MakeButton(QStringLiteral("chatdialog.send"), false);
    m_pSend->SetTranslationText(QStringLiteral("\u25b6"));
    connect(m_pSend, &CButton::signal_Clicked, this, &CChat::slot_ButtonSendClicked);

    m_pUndock = MakeButton(QStringLiteral("chatdialog.undock"), false);
    m_pUndock->SetTranslationText(QStringLiteral("\u21f1"));
    connect(m_pUndock, &CButton::signal_Clicked, this, &CChat::slot_ButtonUndockClicked);

    // What was typed before the swap comes back, unless it was a notice.
    if (!model->IsBlockedText())
        m_pInput->setText(model->GetChatText());

    SetGameModel(view ? view->GetGameModel() : nullptr);
    RefreshChatBox();
    CssChanged();
}

CChat::~CChat() = default;

CButton* CChat::MakeButton(const QString& type, bool checkable)
{
    auto* button = new CButton(this, GetView());
    button->SetCheckable(checkable);
    button->SetButtonType(type);
    return button;
}

bool CChat::IsDockingDisabled() const
{
    CTableCustomView* view = GetView();
    return view && view->m_Settings.bDisableDockedChat;
}

void CChat::SetContainerVisible(const QString& alias, bool visible)
{
    CTableCustomView* view = GetView();
    CCustomScene* scene = view ? view->GetScene() : nullptr;
    if (CSceneContainerItem* container = scene ? scene->GetSceneContainerItem(alias) : nullptr)
        container->setVisible(visible);
}

void CChat::UpdateItem()
{
    const bool disabled = IsDockingDisabled();
    if (m_pShowChat)
        m_pShowChat->SetVisible(disabled);
    for (CButton* button : {m_pChatTab.data(), m_pSend.data(), m_pUndock.data()}) {
        if (button)
            button->SetVisible(!disabled);
    }
    m_Background.setVisible(!disabled);
    m_ChatBoxItem.setVisible(!disabled);
    m_InputItem.setVisible(!disabled);
    if (disabled)
        return;
    UpdateLayout();
    RefreshChatBox();
    UpdatePlayers();
    UpdatePlayerComboBox();
    UpdateTournamentInfoText();
}

void CChat::TranslationChanged()
{
    m_BlockNotice.ReTranslate();
    if (m_pInput && !m_BlockNotice.GetTranslatedText().isEmpty())
        m_pInput->setText(m_BlockNotice.GetTranslatedText());
    UpdateTranslation();
}

void CChat::CssChanged()
{
    CTableCustomView* view = GetView();
    CCssStyle* style = view ? view->GetCurrentStyle() : nullptr;
    for (int kind = 1; kind < 10; ++kind) {
        m_aFormats[kind] = style ? style->GetTextFormat(QStringLiteral("QTextBrowser"), QString(),
                                                        QLatin1String(ChatFormatIds[kind]), QString())
                                 : QTextCharFormat();
    }
    RefreshChatBox();
}

// This form shows the chat area alone; the notes, statistics and
// tournament areas are the chat window's.
void CChat::UpdateTournamentInfoText() {}
void CChat::UpdateStatsText() {}
void CChat::UpdateNotesLayout() {}
void CChat::UpdateStatsLayout() {}
void CChat::UpdateTournamentInfoLayout() {}
void CChat::UpdatePlayerComboBox()
{
    UpdatePlayerNotesNick(GetChatDataModel()->GetSelectedPlayerNick());
}
void CChat::UpdatePlayerNotesNick(const QString&) {}

void CChat::ClearChatBox()
{
    if (m_pChatBox)
        m_pChatBox->Clear();
}

void CChat::UpdateChatLayout()
{
    const bool blocked = UpdateChatInput(m_pInput, m_BlockNotice);
    if (m_pSend)
        m_pSend->SetEnabled(!blocked);
}

void CChat::UpdateActiveAreas()
{
    CChatDataModel* model = GetChatDataModel();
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
    model->SetActiveAreas(shown);
    SetContainerVisible(QStringLiteral("container.chatdialog.chat"), shown == CChatDataModel::CBA_Chat);
    if (m_pChatTab)
        m_pChatTab->SetChecked(shown == CChatDataModel::CBA_Chat);
}

void CChat::UpdatePlayerModels()
{
    WatchPlayerModels(this, [this] { RefreshChatBox(); });
}

void CChat::AddChatMessage(ChatType type, const QString& sender, const QString& text, bool isNew)
{
    if (isNew && (type == CT_PLAYER || type == CT_OBSERVER))
        CTableSounds::GetInstance()->PlaySound(CTableSounds::TS_CHAT, GetView());
    if (!m_pChatBox)
        return;
    const int kind = int(type);
    m_pChatBox->AddChatMessage(sender, text, kind > 0 && kind < 10 ? m_aFormats[kind] : QTextCharFormat(),
                               LinksAllowed(type));
    if (isNew && type == CT_PLAYER) {
        const quint8 seat = FindSeatOfSender(sender);
        if (seat != 255)
            emit signal_NewPlayerChat(seat, text);
    }
}

void CChat::SetArea(CChatDataModel::ChatBoxArea area, bool on)
{
    GetChatDataModel()->SetActiveAreas(area);
    // The docked chat has no notes area of its own: the window shows it.
    if (area == CChatDataModel::CBA_Notes && on) {
        deleteLater();
        return;
    }
    UpdateActiveAreas();
}

void CChat::slot_ButtonShowChatClicked()
{
    deleteLater();
}

void CChat::slot_ButtonChatClicked()
{
    SetArea(CChatDataModel::CBA_Chat, true);
}

void CChat::slot_ButtonUndockClicked()
{
    deleteLater();
}

void CChat::slot_ButtonSendClicked()
{
    const QString text = GetChatDataModel()->GetChatText();
    if (text.isEmpty() || GetChatDataModel()->IsBlockedText())
        return;
    SendPlayerChat(text);
    if (m_pInput)
        m_pInput->clear();
    if (m_pChatBox)
        m_pChatBox->ScrollToEnd();
}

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

void CChat::slot_ChatBlockStateChanged()
{
    UpdateChatLayout();
}
