#include "CChatViewController.h"

#include "CTitleBar.h"
#include "Pathes.h"
#include "Themes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>
#include <QTextBrowser>

static void InitChatForms()
{
    Q_INIT_RESOURCE(chatforms);
}

CChatViewController::CChatViewController(QObject* parent)
    : CUiViewController(parent, nullptr, Qt::Dialog, Qt::NonModal)
{
    static const bool done = (InitChatForms(), true);
    Q_UNUSED(done)
    CreateWidget(Themes::General(), QStringLiteral("chatdialog"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/chatwindow.ui"), false));
}

CChatViewController::~CChatViewController() = default;

void CChatViewController::Init()
{
    CUiViewController::Init();
    UseCustomWindow(new CTitleBar(Themes::General(), QString()));
}

void CChatViewController::SetWidget(QWidget* form)
{
    m_pChatBox = GetTextBrowser(form, QStringLiteral("TB_Chat"));
    m_pInput = GetLineEdit(form, QStringLiteral("LE_Input"));
    m_pSend = GetPushButton(form, QStringLiteral("PB_Send"));
    if (m_pInput) {
        // Seven-bit characters only, as the room's chat takes them.
        m_pInput->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[\\x0000-\\x007f]*")), m_pInput));
        connect(m_pInput, &QLineEdit::textChanged, this, &CChatViewController::slot_LineEditChanged);
        connect(m_pInput, &QLineEdit::returnPressed, this, &CChatViewController::slot_LineEditEnterPressed);
    }
    if (m_pSend)
        connect(m_pSend, &QPushButton::clicked, this, &CChatViewController::slot_PushButtonClicked);
}
