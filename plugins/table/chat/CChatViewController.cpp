#include "CChatViewController.h"

#include "CTitleBar.h"
#include "Pathes.h"
#include "Themes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>
#include <QLayout>
#include <QTextBrowser>

static void InitChatForms()
{
    Q_INIT_RESOURCE(chatforms);
}

namespace {
// The form names a plain text browser; the chat box takes its place, its
// name, style and place in the layout.
CChatBox* TakeChatBox(QTextBrowser* browser)
{
    if (!browser)
        return nullptr;
    if (auto* box = qobject_cast<CChatBox*>(browser))
        return box;
    QWidget* parent = browser->parentWidget();
    auto* box = new CChatBox(parent);
    box->setObjectName(browser->objectName());
    box->setStyleSheet(browser->styleSheet());
    box->setFrameShape(browser->frameShape());
    box->setGeometry(browser->geometry());
    box->setSizePolicy(browser->sizePolicy());
    box->setMinimumSize(browser->minimumSize());
    box->setMaximumSize(browser->maximumSize());
    QLayoutItem* replaced = parent && parent->layout() ? parent->layout()->replaceWidget(browser, box) : nullptr;
    delete replaced;
    if (!browser->isHidden())
        box->show();
    delete browser;
    return box;
}
} // namespace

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
    m_pChatBox = TakeChatBox(GetTextBrowser(form, QStringLiteral("TB_Chat")));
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

void CChatViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    QWidget* pWidget = nullptr;
    if (identifier == QLatin1String("PB_Send"))
        pWidget = m_pSend;
    else if (identifier == QLatin1String("LE_Input"))
        pWidget = m_pInput;
    if (pWidget) {
        SetProperty(pWidget, name, value);
        return;
    }
    CUiViewController::slot_SetProperty(identifier, name, value);
}
