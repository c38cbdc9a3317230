/*
 * Turns clicks on the form into either a changed setting or a hand-built beam packet. The radio
 * buttons write straight through to CPokerLobbyInterface and CSettings, and the constructor reads
 * both back to show the current choice. The list type travels both ways: a change made elsewhere
 * arrives by signal, while the page's own is recognised by its sender and dropped. The packets are
 * written field by field with CWireWriter, wrapped in a BEAM event and passed to
 * LobbyDesignerEvents::Send. The page keeps no state beyond the form.
 */
#include "CPokerLobbyDesignerPage.h"

#include "CBeamDialogController.h"

#include "CPokerLobbyInterface.h"
#include "CSettings.h"
#include "CWireWriter.h"
#include "LobbyDesignerEvents.h"
#include "ui_W_PokerLobbyDesignerPage.h"

namespace {
// The beam replies are addressed to the lobby plug-in alone.
constexpr quint8 LobbyModule = 1;
// The buy-in answer refers to the offer by this id.
constexpr quint32 RequestID = 1;

// These numbers are passed to and read from CSettings as the list type, so they cannot be
// renumbered here alone. The lobby types share the LT_ prefix but belong to CPokerLobbyInterface
// and are written with its name.
enum EListType { LT_Expandable = 0, LT_Grid = 1 };
} // namespace

CPokerLobbyDesignerPage::CPokerLobbyDesignerPage(QWidget* parent)
    : QWidget(parent), m_pUi(new Ui_W_PokerLobbyDesignerPage)
{
    m_pUi->setupUi(this);
    Ui_W_PokerLobbyDesignerPage& ui = *m_pUi;
    using Page = CPokerLobbyDesignerPage;
    connect(CSettings::GetInstance(), &CSettings::signal_QmlLobbyListTypeChanged, this,
            &Page::slot_QmlLobbyListTypeChanged);
    connect(ui.PB_TodaysAnnouncement, &QPushButton::clicked, this, &Page::slot_ShowTodaysAnnouncement);
    // The buttons of a group share one slot, which looks up the checked button itself. clicked()
    // also comes from a button that is already checked, so the current type can be set again.
    for (QRadioButton* pButton : {ui.RB_LobbyTypeQML, ui.RB_LobbyTypeQML2, ui.RB_LobbyTypeClassic, ui.RB_LobbyTypeQuick})
        connect(pButton, &QRadioButton::clicked, this, &Page::slot_LobbyTypeChanged);
    for (QRadioButton* pButton : {ui.RB_ListTypeExpandable, ui.RB_ListTypeGrid})
        connect(pButton, &QRadioButton::clicked, this, &Page::slot_ListTypeChanged);
    connect(ui.PB_ShowBeam, &QPushButton::clicked, this, &Page::slot_ShowBeamClicked);
    connect(ui.PB_ShowBeamError, &QPushButton::clicked, this, &Page::slot_ShowBeamErrorClicked);
    connect(ui.PB_AddBeamInfo, &QPushButton::clicked, this, &Page::slot_AddBeamInfoClicked);

    const struct
    {
        QRadioButton* pButton;
        CPokerLobbyInterface::ELobbyType type;
    } LobbyTypes[] = {{ui.RB_LobbyTypeQML, CPokerLobbyInterface::LT_QML},
                      {ui.RB_LobbyTypeClassic, CPokerLobbyInterface::LT_Classic},
                      {ui.RB_LobbyTypeQuick, CPokerLobbyInterface::LT_Quick},
                      {ui.RB_LobbyTypeQML2, CPokerLobbyInterface::LT_QML2}};
    const CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    // Without the plug-in the list is empty, which leaves all four lobby type buttons disabled
    // below.
    const QList<CPokerLobbyInterface::ELobbyType> allowed =
        pLobby ? pLobby->GetAllowedLobbyTypes() : QList<CPokerLobbyInterface::ELobbyType>();
    for (const auto& entry : LobbyTypes) {
        // setChecked() emits no clicked(): nothing is stored here.
        if (pLobby && pLobby->GetLobbyType() == entry.type)
            entry.pButton->setChecked(true);
        // Set apart from the check mark: a current type that is not among the allowed ones shows
        // as checked but greyed out.
        entry.pButton->setEnabled(allowed.contains(entry.type));
    }
    // Connecting brings no signal for the present value, so the first list type is fetched by
    // calling the slot directly.
    slot_QmlLobbyListTypeChanged();
}

CPokerLobbyDesignerPage::~CPokerLobbyDesignerPage()
{
    // Frees the form's struct of pointers only; the widgets are children of the page and go with
    // it. The delete needs the full type, which the header merely declares.
    delete m_pUi;
}

// Stores the type of the first checked button; with none checked, or no plug-in, nothing changes.
void CPokerLobbyDesignerPage::slot_LobbyTypeChanged()
{
    const Ui_W_PokerLobbyDesignerPage& ui = *m_pUi;
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    if (!pLobby)
        return;
    if (ui.RB_LobbyTypeQML->isChecked())
        pLobby->SetLobbyType(CPokerLobbyInterface::LT_QML);
    else if (ui.RB_LobbyTypeClassic->isChecked())
        pLobby->SetLobbyType(CPokerLobbyInterface::LT_Classic);
    else if (ui.RB_LobbyTypeQuick->isChecked())
        pLobby->SetLobbyType(CPokerLobbyInterface::LT_Quick);
    else if (ui.RB_LobbyTypeQML2->isChecked())
        pLobby->SetLobbyType(CPokerLobbyInterface::LT_QML2);
}

void CPokerLobbyDesignerPage::slot_ShowTodaysAnnouncement()
{
    LobbyDesignerEvents::Send(LobbyDesignerEvents::ClientTexts());
}

// Runs once from the constructor and then on each change of the setting. A value other than the
// two known ones leaves the buttons as they are.
void CPokerLobbyDesignerPage::slot_QmlLobbyListTypeChanged()
{
    const CSettings* pSettings = CSettings::GetInstance();
    // The page's own change needs no echo.
    if (pSettings->m_pSender == this)
        return;
    QRadioButton* pButton = nullptr;
    switch (pSettings->GetQmlLobbyListType()) {
    case LT_Expandable: pButton = m_pUi->RB_ListTypeExpandable; break;
    case LT_Grid: pButton = m_pUi->RB_ListTypeGrid; break;
    default: return;
    }
    if (!pButton->isChecked())
        pButton->setChecked(true);
}

// Passes the page as the sender, which slot_QmlLobbyListTypeChanged compares with itself to skip
// the echo.
void CPokerLobbyDesignerPage::slot_ListTypeChanged()
{
    CSettings* pSettings = CSettings::GetInstance();
    if (m_pUi->RB_ListTypeExpandable->isChecked())
        pSettings->SetQmlLobbyListType(LT_Expandable, this, true);
    else if (m_pUi->RB_ListTypeGrid->isChecked())
        pSettings->SetQmlLobbyListType(LT_Grid, this, true);
}

// Fields carry no names on the wire, so their order and widths are the format: a field added,
// dropped or resized shifts all that follow.
void CPokerLobbyDesignerPage::slot_ShowBeamClicked()
{
    const Ui_W_PokerLobbyDesignerPage& ui = *m_pUi;
    // Read once because two fields depend on it and must agree: checked gives 'R' with 5000,
    // unchecked gives 'E' with 10000.
    const bool exchange = ui.CB_Exchange->isChecked();
    const QByteArray data = CWireWriter()
                                .WriteTag("SABI")
                                .WriteU32(RequestID)
                                .WriteU8(0) // no error
                                .WriteU8('E')
                                .WriteU32(ui.CB_LessMoney->isChecked() ? 2000 : 50000)
                                .WriteU8(exchange ? 'R' : 'E')
                                .WriteU32(exchange ? 5000 : 10000)
                                .WriteU32(100) // minimum buy-in
                                .WriteU32(500) // maximum buy-in
                                .WriteU8(ui.CB_HasPassword->isChecked() ? 1 : 0)
                                .WriteU32(500)
                                .WriteU32(100)
                                .WriteU8(8) // beam sessions
                                .WriteU8('N')
                                .WriteU32(10)
                                .Data();
    LobbyDesignerEvents::Send(CEvent("BEAM", "SABI", LobbyModule, 0, data));
}

void CPokerLobbyDesignerPage::slot_ShowBeamErrorClicked()
{
    const Ui_W_PokerLobbyDesignerPage& ui = *m_pUi;
    // Stands when none of the three buttons tested below is checked.
    quint8 code = 7;
    if (ui.RB_BeamErrorNoError->isChecked())
        code = 0;
    else if (ui.RB_BeamErrorNeedCash->isChecked())
        code = 5;
    else if (ui.RB_BeamErrorNeedLogin->isChecked())
        code = 2;
    // The count byte is taken from this list, so entries can be added without touching the header,
    // up to the 255 a byte holds.
    const QList<quint32> tables = {1, 2, 3, 4};
    CWireWriter writer;
    // The auto top-up amounts stay 0: its notice needs the second one.
    writer.WriteTag("SBAS").WriteU32(RequestID).WriteU8(code).WriteU32(0).WriteU32(0).WriteU8(quint8(tables.size()));
    for (quint32 table : tables)
        writer.WriteU32(table);
    // An answer is taken only while a buy-in waits: the page's stands for one.
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    // Has to come before Send, or the answer could arrive with nothing waiting for it. Without a
    // plug-in or a dialog this step is skipped and the packet goes out all the same.
    if (CBeamDialogController* pDialog = pLobby ? pLobby->GetBeamDialog() : nullptr)
        pDialog->ExpectBuyInAnswer();
    LobbyDesignerEvents::Send(CEvent("BEAM", "SBAS", LobbyModule, 0, writer.Data()));
}

// Depends on no check box: every click sends the same beam, with id 1. The name takes a fixed 40
// bytes, so it needs no length in front.
void CPokerLobbyDesignerPage::slot_AddBeamInfoClicked()
{
    const QByteArray data = CWireWriter()
                                .WriteTag("ABIA")
                                .WriteU32(1)
                                .WriteLatin1Fixed(QStringLiteral("test beam name"), 40)
                                .WriteTag("HOLD")
                                .WriteU8('N')
                                .WriteU8('E')
                                .WriteU32(12345) // total players
                                .WriteU8(6)      // seats per table
                                .WriteU32(5)     // small blind
                                .WriteU32(10)    // low stake
                                .WriteU32(20)    // high stake
                                .Data();
    LobbyDesignerEvents::Send(CEvent("BEAM", "ABIA", LobbyModule, 0, data));
}
