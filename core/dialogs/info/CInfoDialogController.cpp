/*
 * Collects the version numbers of the client and its plug-ins and hands them to the info dialog's
 * form. The constructor makes the view, Init attaches it and sets the texts, and UpdateElements
 * then sends the first set of versions. Versions travel by signal_SetInfo, so the view must be
 * connected before UpdateInfo runs.
 */
#include "CInfoDialogController.h"

#include "CConfig.h"
#include "CInfoDialogViewController.h"
#include "CoreRequests.h"
#include "DevoZerVersion.h"
#include "DialogTexts.h"

namespace {
using DialogTexts::Item;

constexpr DialogTexts::SText InfoTexts[] = {
    {"GB_Plugins", "AVAILABLE_PLUGINS", "CORE"},
    {"GB_Core", "CORE_APP", "CORE"},
    {"LB_Copyright", "COPYRIGHT", "CORE"},
};
} // namespace

CInfoDialogController::CInfoDialogController(QObject* parent) : CUiController(parent)
{
    m_pView = new CInfoDialogViewController(this);
    Init();
    UpdateElements();
}

CInfoDialogController::~CInfoDialogController() = default;

CInfoDialogViewController* CInfoDialogController::GetInfoView() const
{
    return m_pView;
}

void CInfoDialogController::Init()
{
    m_pView->Init();
    SetView(m_pView);
    SetWindowTitleItem(Item("MENU_INFO", "CORE"));
    DialogTexts::SetKeys(this, InfoTexts);
    CConfig* pConfig = CConfig::GetInstance();
    SetTranslationPlaceholder(QStringLiteral("LB_Copyright"), QStringLiteral("#y#"), pConfig->GetCopyrightYear());
    SetTranslationPlaceholder(QStringLiteral("LB_Copyright"), QStringLiteral("#pn#"), pConfig->GetProductname());
    // A signal emitted before this connection would be lost, which is why the constructor calls
    // UpdateElements after Init and not before.
    connect(this, &CInfoDialogController::signal_SetInfo, m_pView.data(), &CInfoDialogViewController::slot_SetInfo);
}

void CInfoDialogController::UpdateElements()
{
    UpdateInfo();
}

// Both maps are built afresh on each call, so a plug-in that is no longer reported drops out of
// the next list.
void CInfoDialogController::UpdateInfo()
{
    QMap<QString, quint32> main;
    main.insert(QLatin1String(DevoZerVersion::strName), quint32(DevoZerVersion::ulVersion));
    QMap<QString, quint32> plugins;
    const QMap<QString, unsigned int> versions = CoreRequests::PluginVersions();
    for (auto it = versions.cbegin(); it != versions.cend(); ++it)
        plugins.insert(it.key(), it.value());
    emit signal_SetInfo(main, plugins);
}

void CInfoDialogController::slot_PushButtonClicked(QString identifier)
{
    CUiController::slot_PushButtonClicked(identifier);
}
