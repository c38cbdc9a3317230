#include "CNetworkDialogViewController.h"

#include "CTitleBar.h"
#include "CoreResources.h"
#include "Pathes.h"
#include "Themes.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {
enum EKind { Label, ProgressBar, Button };
struct SWidget
{
    const char* name;
    EKind kind;
    bool commands; // takes the controller's commands; the logo does not
};
constexpr SWidget Widgets[] = {
    {"LB_Logo", Label, false},        {"LB_Slogan", Label, true},      {"LB_Connecting", Label, true},
    {"LB_Attempts", Label, true},     {"LB_ClientVersion", Label, true}, {"PGB_Status", ProgressBar, true},
    {"PB_Retry", Button, true},       {"PB_Cancel", Button, true},     {"PB_Status", Button, true},
};
} // namespace

CNetworkDialogViewController::CNetworkDialogViewController(QObject* parent, Qt::WindowModality modality)
    : CUiViewController(parent, nullptr, Qt::Dialog | Qt::WindowCloseButtonHint, modality)
{
    CoreResources::Init();
    CreateWidget(Themes::General(), QStringLiteral("networkdialog"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/networkdialog.ui"), false));
    SetWidget(nullptr);
}

CNetworkDialogViewController::~CNetworkDialogViewController() = default;

void CNetworkDialogViewController::Init()
{
    CUiViewController::Init();
    UseCustomWindow(new CTitleBar(Themes::General(), QString()));
}

void CNetworkDialogViewController::SetWidget(QWidget* form)
{
    m_lstWidgets.clear();
    for (const SWidget& entry : Widgets) {
        const QString name = QLatin1String(entry.name);
        QWidget* pWidget = nullptr;
        switch (entry.kind) {
        case Label: pWidget = GetLabel(form, name); break;
        case ProgressBar: pWidget = GetProgressBar(form, name); break;
        case Button: pWidget = GetPushButton(form, name); break;
        }
        m_lstWidgets.append(pWidget);
        if (auto* pButton = qobject_cast<QPushButton*>(pWidget))
            connect(pButton, &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked,
                    Qt::UniqueConnection);
    }
}

void CNetworkDialogViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    for (int i = 0; i < m_lstWidgets.size(); ++i) {
        if (Widgets[i].commands && identifier == QLatin1String(Widgets[i].name)) {
            SetProperty(m_lstWidgets.at(i), name, value);
            return;
        }
    }
    CUiViewController::slot_SetProperty(identifier, name, value);
}
