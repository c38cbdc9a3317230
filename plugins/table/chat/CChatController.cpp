#include "CChatController.h"

#include "CChatBox.h"
#include "CChatModel.h"
#include "CChatViewController.h"
#include "CDynamicWidget.h"
#include "CTableSounds.h"
#include "CUserInfo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace GameDefines;

CChatController::CChatController(QObject* parent, CGameModel* gameModel, CChatDataModel* chatDataModel)
    : CUiController(parent), CChatControllerMain(chatDataModel)
{
    m_pView = new CChatViewController(this);
    connect(m_pView.data(), &CUiViewController::signal_UiChanged, this, &CChatController::slot_UiChanged);
    m_pView->Init();
    SetView(m_pView);
    SetTranslationKey(QStringLiteral("PB_Send"), QStringLiteral("SEND"), QStringLiteral("CHAT"));

    CUserInfo* user = CUserInfo::GetInstance();
    connect(user, &CUserInfo::signal_LoginStateChanged, this, &CChatController::slot_LoginStateChange);
    connect(user, &CUserInfo::signal_ChatBlockedChanged, this, &CChatController::slot_LoginStateChange);
    connect(CChatModel::GetInstance(), &CChatModel::signal_SettingsChanged, this,
            &CChatController::slot_RefreshChatBox);

    if (QLineEdit* input = m_pView->GetInput(); input && !chatDataModel->IsBlockedText())
        input->setText(chatDataModel->GetChatText());
    SetGameModel(gameModel);
    RefreshChatBox();
}

CChatController::~CChatController() = default;

void CChatController::UpdateElements()
{
    UpdateLayout();
    RefreshChatBox();
}

void CChatController::ChangeTranslation()
{
    CUiController::ChangeTranslation();
    m_BlockNotice.ReTranslate();
    if (QLineEdit* input = m_pView ? m_pView->GetInput() : nullptr; input && !m_BlockNotice.GetTranslatedText().isEmpty())
        input->setText(m_BlockNotice.GetTranslatedText());
    UpdateTranslation();
}

// The plain window shows the chat area; the other areas come with its full form.
void CChatController::UpdateTournamentInfoText() {}
void CChatController::UpdateStatsText() {}
void CChatController::UpdateNotesLayout() {}
void CChatController::UpdateStatsLayout() {}
void CChatController::UpdateTournamentInfoLayout() {}
void CChatController::UpdatePlayerComboBox()
{
    UpdatePlayerNotesNick(GetChatDataModel()->GetSelectedPlayerNick());
}
void CChatController::UpdatePlayerNotesNick(const QString&) {}

void CChatController::ClearChatBox()
{
    if (CChatBox* box = m_pView ? m_pView->GetChatBox() : nullptr)
        box->Clear();
}

void CChatController::UpdateChatLayout()
{
    const bool blocked = UpdateChatInput(m_pView ? m_pView->GetInput() : nullptr, m_BlockNotice);
    SetEnabled(QStringLiteral("PB_Send"), !blocked);
}

void CChatController::UpdateActiveAreas()
{
    CChatDataModel* model = GetChatDataModel();
    if (!CUserInfo::GetInstance()->IsLoggedIn() || !model->GetActiveAreas())
        model->SetActiveAreas(CChatDataModel::CBA_Chat);
}

void CChatController::UpdatePlayerModels()
{
    WatchPlayerModels(this, [this] { RefreshChatBox(); });
}

CChatBox* CChatController::GetShownChatBox() const
{
    return m_pView ? m_pView->GetChatBox() : nullptr;
}

void CChatController::AddChatMessage(ChatType type, const QString& sender, const QString& text, bool isNew)
{
    CDynamicWidget* window = m_pView ? m_pView->GetDynamicWidget() : nullptr;
    if (isNew && (type == CT_PLAYER || type == CT_OBSERVER))
        CTableSounds::GetInstance()->PlaySound(CTableSounds::TS_CHAT, window);
    if (CChatBox* box = m_pView ? m_pView->GetChatBox() : nullptr)
        box->AddChatMessage(sender, text, QTextCharFormat(), LinksAllowed(type));
    if (isNew && type == CT_PLAYER) {
        const quint8 seat = FindSeatOfSender(sender);
        if (seat != 255)
            emit signal_NewPlayerChat(seat, text);
    }
}

void CChatController::SetArea(CChatDataModel::ChatBoxArea area, bool on)
{
    CChatDataModel* model = GetChatDataModel();
    CChatDataModel::ChatBoxAreas areas = model->GetActiveAreas();
    areas.setFlag(area, on);
    model->SetActiveAreas(areas ? areas : CChatDataModel::ChatBoxAreas(CChatDataModel::CBA_Chat));
    UpdateActiveAreas();
}

void CChatController::Send()
{
    CChatDataModel* model = GetChatDataModel();
    const QString text = model->GetChatText();
    if (text.isEmpty() || model->IsBlockedText())
        return;
    SendPlayerChat(text);
    if (QLineEdit* input = m_pView ? m_pView->GetInput() : nullptr)
        input->clear();
    if (CChatBox* box = m_pView ? m_pView->GetChatBox() : nullptr)
        box->ScrollToEnd();
}

void CChatController::slot_PushButtonClicked(QString identifier)
{
    if (identifier == QLatin1String("PB_Send")) {
        Send();
        return;
    }
    CUiController::slot_PushButtonClicked(identifier);
}

void CChatController::slot_LineEditChanged(QString identifier, QString text)
{
    if (identifier == QLatin1String("LE_Input")) {
        GetChatDataModel()->SetChatText(text);
        return;
    }
    CUiController::slot_LineEditChanged(identifier, text);
}

void CChatController::slot_LineEditEnterPressed(QString identifier)
{
    if (identifier == QLatin1String("LE_Input")) {
        Send();
        return;
    }
    CUiController::slot_LineEditEnterPressed(identifier);
}

void CChatController::slot_RefreshChatBox()
{
    RefreshChatBox();
}

void CChatController::slot_LoginStateChange()
{
    UpdateLayout();
}

void CChatController::slot_UiChanged()
{
    // A new form (theme change) starts empty: draw the chat into it again.
    UpdateChatLayout();
    RefreshChatBox();
}
