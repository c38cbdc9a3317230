#include "CMessageBoxViewController.h"

#include "CDynamicWidget.h"
#include "CTitleBar.h"
#include "MessageBoxButtons.h"
#include "Pathes.h"
#include "Themes.h"

#include "ui_messagebox.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

// The built-in form lives in this library's own resources, which a static
// library only brings along when something names them.
static void InitFormResource()
{
    Q_INIT_RESOURCE(messagebox);
}

using MessageBoxButtons::TextLabel;

namespace {
const QString TextFrame = QStringLiteral("F_MBText");

void EnsureFormResource()
{
    static const bool s_bDone = (InitFormResource(), true);
    Q_UNUSED(s_bDone)
}

// The built-in form compiled from the same file: boxes come often (server
// messages, errors), and the form loader costs more than the rest of a box.
QWidget* BuildCompiledMessageBoxForm()
{
    auto* pForm = new QWidget;
    Ui::W_Dialog form;
    form.setupUi(pForm);
    return pForm;
}
} // namespace

CMessageBoxViewController::CMessageBoxViewController(QObject* parent, QWidget* parentWidget,
                                                     Qt::WindowModality modality)
    : CUiViewController(parent, parentWidget, Qt::Dialog | Qt::WindowCloseButtonHint, modality)
{
    EnsureFormResource();
    CreateWidget(Themes::General(), QStringLiteral("messagebox"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/messagebox.ui")), &BuildCompiledMessageBoxForm);
    SetWidget(nullptr);
}

CMessageBoxViewController::~CMessageBoxViewController() = default;

void CMessageBoxViewController::Init()
{
    CUiViewController::Init();
    UseCustomWindow(new CTitleBar(Themes::General(), QString()));
}

QPushButton* CMessageBoxViewController::GetButton(const QString& objectName) const
{
    for (const QPointer<QPushButton>& pButton : m_lstButtons) {
        if (pButton && pButton->objectName() == objectName)
            return pButton;
    }
    return nullptr;
}

QLabel* CMessageBoxViewController::GetTextLabel() const
{
    return m_pText;
}

void CMessageBoxViewController::SetWidget(QWidget* form)
{
    m_lstButtons.clear();
    for (const MessageBoxButtons::SButton& button : MessageBoxButtons::Table) {
        QPushButton* pButton = GetPushButton(form, QLatin1String(button.objectName));
        m_lstButtons.append(pButton);
        if (pButton)
            connect(pButton, &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked,
                    Qt::UniqueConnection);
    }
    m_pTextFrame = GetFrame(form, TextFrame);
    m_pText = GetLabel(form, TextLabel);
    // Texts come from the server and from players as well as from us; a
    // theme's form must not be able to turn them into markup.
    if (m_pText)
        m_pText->setTextFormat(Qt::PlainText);
}

void CMessageBoxViewController::slot_ShowWindow(bool visible)
{
    if (m_pText)
        m_pText->adjustSize();
    if (m_pTextFrame)
        m_pTextFrame->adjustSize();
    // Grow to fit a long text, but never shrink below the present size. A
    // window never shown has no size of its own yet, only Qt's placeholder.
    if (CDynamicWidget* pWidget = GetDynamicWidget()) {
        if (pWidget->IsFirstShown())
            pWidget->setMinimumSize(pWidget->size());
        pWidget->adjustSize();
        pWidget->setMinimumSize(0, 0);
    }
    CUiViewController::slot_ShowWindow(visible);
}

void CMessageBoxViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    if (QPushButton* pButton = GetButton(identifier)) {
        SetProperty(pButton, name, value);
        return;
    }
    if (identifier == TextLabel) {
        // The text stays plain, its line breaks real ones; the format is the
        // box's own.
        if (qstrcmp(name, "textFormat") == 0)
            return;
        if (qstrcmp(name, "text") == 0)
            value = value.toString();
        SetProperty(m_pText, name, value);
        return;
    }
    CUiViewController::slot_SetProperty(identifier, name, value);
}
