/*
 * Shows the selected beam in a panel by copying the lobby's beam model into labels, a stakes or
 * blinds header and a web view. The constructor connects the model's change signals to
 * slot_DataChanged, then sets up the view and fills it once. After that a connected change
 * rewrites the whole panel. Input goes the other way: SetID and the join button are handed to the
 * model, and this class keeps no beam data of its own.
 */
#include "CBeamWidgetController.h"

#include "CBeamWidgetModel.h"
#include "CBeamWidgetViewController.h"
#include "CLobbyDataController.h"
#include "CPokerLobbyInterface.h"

#include <QUrl>

namespace {
const QString BeamPanelCore = QStringLiteral("CORE");
} // namespace

CBeamWidgetController::CBeamWidgetController(QObject* parent, QWidget* host) : CUiController(parent)
{
    m_pView = new CBeamWidgetViewController(this, host);
    // The signals are connected only here, so the model must already exist for its later changes
    // to reach the panel.
    if (CBeamWidgetModel* pModel = Model()) {
        // One loop can serve these five because their signals share a signature with a QString
        // argument; the list would not compile with a quint32 or bool signal in it. The slot takes
        // no argument, so the value sent is dropped and read again from the model.
        for (auto signal : {&CBeamWidgetDataModel::signal_BlindsChanged, &CBeamWidgetDataModel::signal_NameChanged,
                            &CBeamWidgetDataModel::signal_LimitChanged, &CBeamWidgetDataModel::signal_GameChanged,
                            &CBeamWidgetDataModel::signal_UrlChanged})
            connect(pModel, signal, this, &CBeamWidgetController::slot_DataChanged);
        connect(pModel, &CBeamWidgetDataModel::signal_TotalPlayersChanged, this,
                &CBeamWidgetController::slot_DataChanged);
        connect(pModel, &CBeamWidgetDataModel::signal_TableSeatCountChanged, this,
                &CBeamWidgetController::slot_DataChanged);
        connect(pModel, &CBeamWidgetDataModel::signal_ShowStakesChanged, this,
                &CBeamWidgetController::slot_DataChanged);
    }
    // The view has to be set before UpdateElements writes texts into it.
    Init();
    UpdateElements();
}

CBeamWidgetController::~CBeamWidgetController() = default;

CBeamWidgetViewController* CBeamWidgetController::GetBeamPanelView() const
{
    return m_pView;
}

// Looks the model up on each call instead of keeping a pointer, and gives null if the lobby or its
// data controller is absent. Callers must check.
CBeamWidgetModel* CBeamWidgetController::Model() const
{
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    CLobbyDataController* pData = pLobby ? pLobby->GetDataController() : nullptr;
    return pData ? pData->GetBeamWidgetModel() : nullptr;
}

void CBeamWidgetController::Init()
{
    if (!m_pView)
        return;
    m_pView->Init();
    SetView(m_pView);
    SetTranslationKey(QStringLiteral("LB_PlayersHeader"), QStringLiteral("PLAYERS"), BeamPanelCore);
    SetTranslationKey(QStringLiteral("LB_SeatCountHeader"), QStringLiteral("SEATCOUNT"), BeamPanelCore);
    SetTranslationKey(QStringLiteral("PB_Join"), QStringLiteral("JOIN"), BeamPanelCore);
}

void CBeamWidgetController::SetID(quint32 id)
{
    if (CBeamWidgetModel* pModel = Model())
        pModel->SetID(id);
}

void CBeamWidgetController::UpdateElements()
{
    slot_DataChanged();
}

// Rewrites all fields whichever one changed, so several changes in a row, as in a model reset,
// cause several passes, some with old and new values mixed.
void CBeamWidgetController::slot_DataChanged()
{
    CBeamWidgetModel* pModel = Model();
    // Without a model the panel keeps the texts it has.
    if (!pModel)
        return;
    SetSimpleText(QStringLiteral("LB_BlindsValue"), pModel->GetBlinds());
    SetSimpleText(QStringLiteral("LB_PlayersValue"), QString::number(pModel->GetTotalPlayers()));
    SetSimpleText(QStringLiteral("LB_SeatCountValue"), QString::number(pModel->GetTableSeatCount()));
    SetSimpleText(QStringLiteral("LB_GameType"), pModel->GetGame());
    SetSimpleText(QStringLiteral("LB_LimitType"), pModel->GetLimit());
    SetSimpleText(QStringLiteral("LB_Name"), pModel->GetName());
    // Only the header differs: the value beside it comes from GetBlinds in both cases.
    if (pModel->GetShowStakes())
        SetTranslationKey(QStringLiteral("LB_BlindsHeader"), QStringLiteral("STAKES"), BeamPanelCore);
    else
        SetTranslationKey(QStringLiteral("LB_BlindsHeader"), QStringLiteral("BLINDS"), BeamPanelCore);
    UpdateWebInfo();
}

void CBeamWidgetController::UpdateWebInfo()
{
    // Unlike slot_DataChanged, a missing model is not skipped here: it counts as an empty address,
    // which clears the view's url and hides the frame around it.
    CBeamWidgetModel* pModel = Model();
    const QString address = pModel ? pModel->GetUrl() : QString();
    SetProperty(QStringLiteral("WV_WebInfo"), "url", QUrl(address));
    SetVisible(QStringLiteral("F_WebInfo"), !address.isEmpty());
}

void CBeamWidgetController::slot_PushButtonClicked(QString identifier)
{
    if (identifier == QLatin1String("PB_Join")) {
        if (CBeamWidgetModel* pModel = Model())
            pModel->Join();
        // The join click ends here even without a model, so the base class does not see it.
        return;
    }
    CUiController::slot_PushButtonClicked(identifier);
}
