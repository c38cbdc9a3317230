#include "CQMLLobbyDisplay.h"

#include "CAnnouncementModel.h"
#include "CInfoAreaModel.h"
#include "CCasinoInfo.h"
#include "CCasinoTime.h"
#include "CFilterModel.h"
#include "CGameSelectionModel.h"
#include "CLobbyDataController.h"
#include "CPokerLobbyInterface.h"
#include "CQMLGameListsController.h"
#include "CQMLImageProvider.h"
#include "CQMLListModel.h"
#include "CQMLSortFilterModel.h"
#include "CQMLTranslations.h"
#include "CUserAreaModel.h"
#include "CUserInfo.h"
#include "Themes.h"

#include <QQmlEngine>
#include <QTimer>

// The pages sit in the lobby's static library: named here so a program that
// links it keeps them.
static void InitLobbyPages()
{
    Q_INIT_RESOURCE(salvix_qml);
}

const char* const CQMLLobbyDisplay::PageSource = "qrc:/QML/lobby/Lobby.qml";

namespace {
CQMLSortFilterModel* MakeListView(CQMLLobbyDisplay* display, LobbyGameList::ListType type, int column, int order)
{
    CQMLGameListsController* pLists = CQMLGameListsController::GetInstance();
    CQMLListModel* pModel = pLists ? pLists->GetListModel(type) : nullptr;
    if (!pModel)
        return nullptr;
    // Shown lists take their rows' changes in batches: a room of thousands
    // of tables sends hundreds of packets a second, and each drawing of the
    // window costs more than the changes themselves.
    pModel->SetChangeDelay(CQMLLobbyDisplay::ListChangeDelayMs);
    // A list's rows get their main information after its end. The script
    // engine's garbage (the rows the page dropped, the old list's texts) is
    // collected then, in a turn of its own: else the collection tended to
    // fall into the turn that makes the first screen of the new rows,
    // which it held up twice as long.
    QObject::connect(pModel, &CQMLListModel::signal_LoadingListChanged, display, [display](bool loading) {
        if (!loading)
            QTimer::singleShot(0, display, [display] {
                if (QQmlEngine* pEngine = display->engine())
                    pEngine->collectGarbage();
            });
    });
    auto* pView = new CQMLSortFilterModel(pModel, display);
    if (CFilterModel* pFilter = CFilterModel::GetInstance())
        QObject::connect(pFilter, &CFilterModel::signal_FilterChanged, pView,
                         &CQMLSortFilterModel::slot_FilteringChanged);
    pView->setSorting(column, order);
    return pView;
}
} // namespace

CQMLLobbyDisplay::CQMLLobbyDisplay()
    : CQMLDisplay(QLatin1String(PageSource), Themes::General(), CustomQml::eQml)
{
    InitLobbyPages();
    m_pTableList = MakeListView(this, LobbyGameList::LISTTYPE_RINGGAMES, 3, Qt::DescendingOrder);
    m_pTrnList = MakeListView(this, LobbyGameList::LISTTYPE_TOURNAMENTS, 1, Qt::AscendingOrder);
    m_pSngList = MakeListView(this, LobbyGameList::LISTTYPE_SNGS, 3, Qt::AscendingOrder);
    m_pBeamList = MakeListView(this, LobbyGameList::LISTTYPE_BEAMS, 3, Qt::AscendingOrder);

    // The areas of later steps (top and information area)
    // register theirs once they exist; QML reads a missing name as null.
    RegisterContextProperty(QStringLiteral("TranslationModel"), CQMLTranslations::GetInstance());
    RegisterContextProperty(QStringLiteral("FilterModel"), CFilterModel::GetInstance());
    RegisterContextProperty(QStringLiteral("CasinoInfoModel"), CCasinoInfo::GetInstance());
    RegisterContextProperty(QStringLiteral("CasinoTimeModel"), CCasinoTime::GetInstance());
    RegisterContextProperty(QStringLiteral("UserAreaModel"), CUserAreaModel::GetInstance());
    RegisterContextProperty(QStringLiteral("UserInfo"), CUserInfo::GetInstance());
    RegisterContextProperty(QStringLiteral("GameSelectionModel"), CGameSelectionModel::GetInstance());
    RegisterContextProperty(QStringLiteral("JPModel"), CCasinoInfo::GetInstance());
    RegisterContextProperty(QStringLiteral("AnnouncementModel"), CAnnouncementModel::GetInstance());
    RegisterContextProperty(QStringLiteral("InfoAreaModel"), CInfoAreaModel::GetInstance());
    RegisterContextProperty(QStringLiteral("TableListModel"), m_pTableList);
    RegisterContextProperty(QStringLiteral("TrnListModel"), m_pTrnList);
    RegisterContextProperty(QStringLiteral("SngListModel"), m_pSngList);
    RegisterContextProperty(QStringLiteral("BeamListModel"), m_pBeamList);
}

CQMLLobbyDisplay::~CQMLLobbyDisplay() = default;

CLobbyDataController* CQMLLobbyDisplay::GetDataController() const
{
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    return pLobby ? pLobby->GetDataController() : nullptr;
}

CQMLSortFilterModel* CQMLLobbyDisplay::GetListView(int listType) const
{
    switch (listType) {
    case LobbyGameList::LISTTYPE_RINGGAMES: return m_pTableList;
    case LobbyGameList::LISTTYPE_SNGS: return m_pSngList;
    case LobbyGameList::LISTTYPE_TOURNAMENTS: return m_pTrnList;
    case LobbyGameList::LISTTYPE_BEAMS: return m_pBeamList;
    default: return nullptr;
    }
}

void CQMLLobbyDisplay::InitContext()
{
    CQMLDisplay::InitContext();
    const QString name = QLatin1String(CQMLImageProvider::ProviderName);
    // The engine owns the provider it is given and deletes the one removed.
    engine()->removeImageProvider(name);
    engine()->addImageProvider(name, new CQMLImageProvider);
}
