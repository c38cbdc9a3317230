/*
 * Creates the form of the network dialog, keeps the brand's logo on it and passes button clicks to
 * the slot of the base class. SetWidget binds the names of the table, and slot_SetProperty sends
 * properties to the widgets found that way. ShowLogo runs after both a new form and a new style,
 * so neither leaves an outdated picture behind.
 */
#include "CNetworkDialogViewController.h"

#include "CBrands.h"
#include "CTitleBar.h"
#include "CoreResources.h"
#include "Pathes.h"
#include "Themes.h"

#include <QLabel>
#include <QPushButton>

namespace {
using W = CFormWidgets;
constexpr W::SEntry NetworkWidgets[] = {
    {"LB_Logo", W::Label},      {"LB_Slogan", W::Label},   {"LB_Connecting", W::Label},
    {"LB_Attempts", W::Label},  {"LB_ClientVersion", W::Label}, {"PGB_Status", W::ProgressBar},
    {"PB_Retry", W::Button},    {"PB_Cancel", W::Button},  {"PB_Status", W::Button},
};
// The logo is the view's own; the controller does not set it.
const QString Logo = QStringLiteral("LB_Logo");
} // namespace

CNetworkDialogViewController::CNetworkDialogViewController(QObject* parent, Qt::WindowModality modality)
    : CUiViewController(parent, nullptr, Qt::Dialog | Qt::WindowCloseButtonHint, modality), m_Widgets(NetworkWidgets)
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

// The base class takes the style first; the logo is fetched after that.
void CNetworkDialogViewController::SetCssStyle(CCssStyle* style)
{
    CUiViewController::SetCssStyle(style);
    ShowLogo();
}

void CNetworkDialogViewController::ShowLogo()
{
    // The cast gives null for a missing widget as well as for one that is not a label, so a form
    // without a logo is simply left alone.
    if (auto* pLogo = qobject_cast<QLabel*>(m_Widgets.Get(Logo)))
        pLogo->setPixmap(CBrands::GetInstance()->GetLogoUpdater(1.0, 1.0));
}

void CNetworkDialogViewController::SetWidget(QWidget* form)
{
    m_Widgets.Bind(form);
    ShowLogo();
    // Only the buttons pass the cast; labels and the progress bar send nothing to the controller.
    for (const W::SEntry& entry : NetworkWidgets) {
        if (auto* pButton = qobject_cast<QPushButton*>(m_Widgets.Get(QLatin1String(entry.name))))
            connect(pButton, &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked,
                    Qt::UniqueConnection);
    }
}

void CNetworkDialogViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    // The logo is in the table so that ShowLogo can find it, but a property set from outside must
    // not go the same way as the others, so its name is passed on to the base class.
    if (identifier != Logo && m_Widgets.IsEntry(identifier)) {
        SetProperty(m_Widgets.Get(identifier), name, value);
        return;
    }
    CUiViewController::slot_SetProperty(identifier, name, value);
}
