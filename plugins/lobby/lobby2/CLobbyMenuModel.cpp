/*
 * Decides which menu entries show, picks the first one at start and keeps the button of the active
 * entry checked. A click on an entry goes through Activate(), which passes it to SetActiveMenu()
 * and then sets the check marks again. News and others also ask the packet controller for their
 * link, while options opens a dialog and leaves the active entry alone. The constructor settles
 * visibility before it selects, since the selection goes by it.
 */
#include "CLobbyMenuModel.h"

#include "CConfig.h"
#include "CLobbyIF.h"
#include "CLobbyPacketController.h"
#include "COptionsDialogManager.h"
#include "CPokerLobbyInterface.h"
#include "JsonNames.h"
#include "LobbyEnums.h"
#include "LobbyLog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {
// The packet controller once the controller block stands; while the block
// is being built (the menu is made inside it) there is none to ask.
CLobbyPacketController* MenuPacketController()
{
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    return pLobby ? pLobby->GetPacketController() : nullptr;
}
} // namespace

CLobbyMenuModel::CLobbyMenuModel(QObject* parent) : CLobbyMenuDataModel(parent)
{
    for (CModelPushButton* pButton :
         {&m_PB_News, &m_PB_Beams, &m_PB_Ringgames, &m_PB_Others, &m_PB_QuickSeating, &m_PB_SNGs, &m_PB_TRNs})
        pButton->SetCheckable(true);
    m_PB_Options.SetCheckable(false);
    connect(this, &CLobbyMenuDataModel::signal_ActiveMenuChanged, this, &CLobbyMenuModel::slot_ActiveMenuChanged);
    InitMenu();
    SelectFirstVisible();
    // Covers a selection that was deferred or found no visible entry: the check marks still match
    // the initial active entry.
    slot_ActiveMenuChanged(m_iActiveMenu);
}

CLobbyMenuModel::~CLobbyMenuModel() = default;

void CLobbyMenuModel::InitMenu()
{
    const CConfig* pConfig = CConfig::GetInstance();
    m_PB_News.SetVisible(!pConfig->GetLinkNews().isEmpty());
    m_PB_Others.SetVisible(!pConfig->GetLinkOthers().isEmpty());
    m_PB_QuickSeating.SetVisible(false);

    const QByteArray text = pConfig->GetLobbyGameTypeConfig().toUtf8();
    // The limit counts UTF-8 bytes, not characters. Leaving here or at a null document keeps the
    // visibility of the four game buttons as it was.
    if (text.size() > MaxGameTypeConfigBytes) {
        qCWarning(lcLobby) << "lobbygametypeconfig of" << text.size() << "bytes not read; the limit is"
                           << MaxGameTypeConfigBytes;
        return;
    }
    const QJsonDocument document = JsonNames::Parse(text);
    if (document.isNull())
        return;
    const QJsonObject sections = document.object();
    const struct
    {
        const char* section;
        CModelPushButton* button;
    } entries[] = {{"ringgame", &m_PB_Ringgames}, {"beam", &m_PB_Beams}, {"trn", &m_PB_TRNs}, {"sng", &m_PB_SNGs}};
    for (const auto& entry : entries) {
        // A missing section, or one that is no object, becomes an empty object and so shows its
        // entry. With {"beam": {"visible": "true"}} beams are hidden, because a string is not the
        // JSON value true.
        const QJsonObject section = sections.value(QLatin1String(entry.section)).toObject();
        const auto visible = section.constFind(QLatin1String("visible"));
        // Only the JSON value true shows an entry that says "visible".
        entry.button->SetVisible(visible == section.constEnd() || visible.value() == QJsonValue(true));
    }
    m_PB_QuickSeating.SetVisible(false);
}

void CLobbyMenuModel::SelectFirstVisible()
{
    // The game entries are activated within this call. The two delayed clicks are tied to this
    // object, so they are dropped if the menu is destroyed first.
    if (m_PB_Ringgames.IsVisible())
        slot_RinggamesClicked();
    else if (m_PB_Beams.IsVisible())
        slot_BeamsClicked();
    else if (m_PB_TRNs.IsVisible())
        slot_TRNsClicked();
    else if (m_PB_SNGs.IsVisible())
        slot_SNGsClicked();
    else if (m_PB_QuickSeating.IsVisible())
        slot_QuickSeatingClicked();
    else if (m_PB_Others.IsVisible())
        QTimer::singleShot(0, this, &CLobbyMenuModel::slot_OthersClicked);
    else if (m_PB_News.IsVisible())
        QTimer::singleShot(0, this, &CLobbyMenuModel::slot_NewsClicked);
}

void CLobbyMenuModel::Activate(int entry)
{
    SetActiveMenu(entry);
    // Again when nothing changed: the clicked button stays checked.
    slot_ActiveMenuChanged(m_iActiveMenu);
}

void CLobbyMenuModel::slot_ActiveMenuChanged(int value)
{
    // The position in this array is compared with the active menu value, so the order must match
    // the MI_ values in LobbyEnums. A value of 2 checks beams and unchecks the other seven; one
    // outside 0 to 7 leaves none checked.
    CModelPushButton* const buttons[] = {&m_PB_News, &m_PB_Ringgames,    &m_PB_Beams,  &m_PB_TRNs,
                                         &m_PB_SNGs, &m_PB_QuickSeating, &m_PB_Others, &m_PB_Options};
    for (int i = 0; i < int(sizeof(buttons) / sizeof(buttons[0])); ++i)
        buttons[i]->SetChecked(i == value);
}

void CLobbyMenuModel::slot_NewsClicked()
{
    Activate(LobbyEnums::MI_News);
    // Without a controller the entry is still activated, but no link is requested.
    if (CLobbyPacketController* pPackets = MenuPacketController())
        pPackets->RequestLinkNews();
}

void CLobbyMenuModel::slot_RinggamesClicked()
{
    Activate(LobbyEnums::MI_Ringgames);
}

void CLobbyMenuModel::slot_BeamsClicked()
{
    Activate(LobbyEnums::MI_Beams);
}

void CLobbyMenuModel::slot_TRNsClicked()
{
    Activate(LobbyEnums::MI_TRNs);
}

void CLobbyMenuModel::slot_SNGsClicked()
{
    Activate(LobbyEnums::MI_SNGs);
}

void CLobbyMenuModel::slot_QuickSeatingClicked()
{
    Activate(LobbyEnums::MI_QuickSeating);
}

void CLobbyMenuModel::slot_OthersClicked()
{
    Activate(LobbyEnums::MI_Others);
    if (CLobbyPacketController* pPackets = MenuPacketController())
        pPackets->RequestLinkOthers();
}

void CLobbyMenuModel::slot_OptionsClicked()
{
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    // With no lobby or no window, the dialog is shown with a null pointer in place of the window's
    // widget.
    CLobbyIF* pWindow = pLobby ? pLobby->GetLobbyIF() : nullptr;
    COptionsDialogManager::GetInstance();
    COptionsDialogManager::Show(pWindow ? pWindow->GetWidget() : nullptr);
}
