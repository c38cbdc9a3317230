#include "CTableMainWindowViewController.h"

#include "CBrands.h"
#include "CDynamicWidget.h"
#include "CGameModel.h"
#include "CSettings.h"
#include "CTableDialogController.h"
#include "CTitleBar.h"
#include "Pathes.h"
#include "Themes.h"
#include "TurnBudget.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>

// The form is compiled into this static library; the resource must be
// registered by name from outside any namespace.
static void InitTableWindowForms()
{
    Q_INIT_RESOURCE(brannoc_ui);
}

QList<int> CTableMainWindowViewController::TablePosIDList;

namespace {
const QSize DefaultSize(800, 525);

// Which window holds each position slot, beside the ids in TablePosIDList:
// a slot is taken only when free and freed only by its holder.
QList<const CTableMainWindowViewController*>& SlotHolders()
{
    static QList<const CTableMainWindowViewController*> s_lstHolders;
    return s_lstHolders;
}

bool IsSlotHeld(int slot)
{
    const QList<const CTableMainWindowViewController*>& holders = SlotHolders();
    return slot < holders.size() && holders.at(slot) != nullptr;
}
} // namespace

CTableMainWindowViewController::CTableMainWindowViewController(QObject* parent, quint32 tableId)
    : CUiViewController(parent, nullptr), m_ulTableID(tableId)
{
    InitTableWindowForms();
    CreateWidget(Themes::PokerTable(), QStringLiteral("table"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/table.ui"), false));
    SetWidget(nullptr);
    // Without a size from the theme the window opens at the small table
    // layouts' size, not at the least size its connecting frame needs.
    CDynamicWidget* pWindow = GetDynamicWidget();
    if (pWindow && !pWindow->GetDefaultSize().isValid())
        pWindow->resize(DefaultSize);

    if (!CSettings::GetInstance()->GetStoreTablePos())
        return;
    // The list holds table ids as the ints they were stored as.
    const int id = int(tableId);
    // The table's own slot when it is free, else the first free one, else a new one.
    m_iPositionSlot = TablePosIDList.indexOf(id);
    while (m_iPositionSlot >= 0 && IsSlotHeld(m_iPositionSlot))
        m_iPositionSlot = TablePosIDList.indexOf(id, m_iPositionSlot + 1);
    if (m_iPositionSlot < 0) {
        m_iPositionSlot = TablePosIDList.indexOf(0);
        while (m_iPositionSlot >= 0 && IsSlotHeld(m_iPositionSlot))
            m_iPositionSlot = TablePosIDList.indexOf(0, m_iPositionSlot + 1);
    }
    if (m_iPositionSlot < 0) {
        TablePosIDList.append(id);
        m_iPositionSlot = TablePosIDList.size() - 1;
    } else {
        TablePosIDList[m_iPositionSlot] = id;
    }
    QList<const CTableMainWindowViewController*>& holders = SlotHolders();
    while (holders.size() <= m_iPositionSlot)
        holders.append(nullptr);
    holders[m_iPositionSlot] = this;
}

CTableMainWindowViewController::~CTableMainWindowViewController()
{
    QList<const CTableMainWindowViewController*>& holders = SlotHolders();
    if (m_iPositionSlot >= 0 && m_iPositionSlot < holders.size() && holders.at(m_iPositionSlot) == this) {
        holders[m_iPositionSlot] = nullptr;
        if (m_iPositionSlot < TablePosIDList.size())
            TablePosIDList[m_iPositionSlot] = 0;
    }
    delete m_pTableDialog.data();
}

QString CTableMainWindowViewController::GetWindowName() const
{
    return m_iPositionSlot >= 0 ? QStringLiteral("pokertable_") + QString::number(m_iPositionSlot) : QString();
}

void CTableMainWindowViewController::Init()
{
    CUiViewController::Init();
    UseCustomWindow(new CTitleBar(Themes::General(), QString()), GetWindowName(), nullptr, false);
}

CTableDialogController* CTableMainWindowViewController::CreateTableDialog(quint32 tableId)
{
    if (!m_pTableDialog) {
        QObject* pOwner = GetDynamicWidget() ? static_cast<QObject*>(GetDynamicWidget()) : this;
        auto* pDialog = new CTableDialogController(pOwner, tableId);
        m_pTableDialog = pDialog;
        using D = CTableDialogController;
        using V = CTableMainWindowViewController;
        connect(pDialog, &D::signal_TakeSeat, this, &V::signal_TakeSeat);
        connect(pDialog, &D::signal_PlayerCardClicked, this, &V::signal_PlayerCardClicked);
        connect(pDialog, &D::signal_BeamAnimationFinished, this, &V::signal_BeamAnimationFinished);
        connect(pDialog, &D::signal_ToTrnLobby, this, &V::signal_ToTrnLobby);
        connect(pDialog, &D::signal_ToLobby, this, &V::signal_ToLobby);
        connect(pDialog, &D::signal_LeaveTable, this, &V::signal_LeaveTable);
        connect(pDialog, &D::signal_GameplayOptionClicked, this, &V::signal_GameplayOptionClicked);
        connect(pDialog, &D::signal_ActionButtonClicked, this, &V::signal_ActionButtonClicked);
        connect(pDialog, &D::signal_FoldAnyBetClicked, this, &V::signal_FoldAnyBetClicked);
        connect(this, &V::signal_TableRotationChanged, pDialog, &D::signal_TableRotationChanged);
    }
    return m_pTableDialog.data();
}

void CTableMainWindowViewController::InitTableView(CGameModel* model)
{
    if (model) {
        CreateTableDialog(model->GetTableID());
        PlaceScene();
    } else if (m_pTableDialog) {
        delete m_pTableDialog.data();
    }
    ShowFrames();
}

void CTableMainWindowViewController::SetGameModel(CGameModel* model)
{
    InitTableView(model);
    // The table window hands the hub its model before it places the scene:
    // a second hand-over would draw every element once more.
    if (m_pTableDialog && m_pTableDialog->GetGameModel() != model)
        m_pTableDialog->SetGameModel(model);
}

CTableDialogController* CTableMainWindowViewController::GetTableDialog() const
{
    return m_pTableDialog.data();
}

void CTableMainWindowViewController::SetWidget(QWidget* widget)
{
    m_pLogoLabel = GetLabel(widget, QStringLiteral("LB_Logo"));
    m_pTableViewFrame = GetFrame(widget, QStringLiteral("F_TableView"));
    m_pConnectingFrame = GetFrame(widget, QStringLiteral("F_Connecting"));
    m_pConnectingLabel = GetLabel(widget, QStringLiteral("LB_Connecting"));
    // A scene not yet placed stays unplaced.
    if (m_pTableDialog && m_pTableDialog->HasViewController())
        PlaceScene();
    ShowFrames();
    UpdateLogo();
}

void CTableMainWindowViewController::PlaceScene()
{
    CDynamicWidget* pWindow = GetDynamicWidget();
    if (m_pTableDialog && pWindow && pWindow->isVisible())
        m_pTableDialog->SetParentWidget(m_pTableViewFrame.data());
}

void CTableMainWindowViewController::slot_ShowWindow(bool visible)
{
    CUiViewController::slot_ShowWindow(visible);
    if (!visible)
        return;
    PlaceScene();
    // Many tables dealing in step would all repaint in one turn of the loop.
    if (CDynamicWidget* pWindow = GetDynamicWidget())
        TurnBudget::PaceRepaints(pWindow->window());
}

void CTableMainWindowViewController::SetCssStyle(CCssStyle*)
{
    UpdateLogo();
}

void CTableMainWindowViewController::ShowFrames()
{
    const bool scene = !m_pTableDialog.isNull();
    if (m_pConnectingFrame)
        m_pConnectingFrame->setVisible(!scene);
    if (m_pTableViewFrame)
        m_pTableViewFrame->setVisible(scene);
}

void CTableMainWindowViewController::UpdateLogo()
{
    if (!m_pLogoLabel)
        return;
    const QPixmap logo = CBrands::GetInstance()->GetLogoTableConnect(1.0, 1.0);
    if (logo.isNull()) {
        m_pLogoLabel->hide();
        return;
    }
    m_pLogoLabel->show();
    m_pLogoLabel->setPixmap(logo);
    m_pLogoLabel->setFixedSize(logo.size());
}

void CTableMainWindowViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    if (identifier == QLatin1String("LB_Connecting")) {
        SetProperty(m_pConnectingLabel.data(), name, value);
        return;
    }
    // A widget the form lacks is no error: forms hold what they show.
    CDynamicWidget* pWindow = GetDynamicWidget();
    SetProperty(GetWidget(pWindow ? pWindow->GetCurrentWidget() : nullptr, identifier), name, value);
}
