#pragma once

#include "CPacedDelivery.h"
#include "CPluginInterface.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QtPlugin>

class CBeamDialogController;
class CLobbyDataController;
class CLobbyDlgController;
class CLobbyIF;
class CLobbyPacketController;
class CTrnLobbyDataController;
class CTrnLobbyPacketController;
class QWidget;

namespace PokerLobbyVersion {
static const QString strName = QStringLiteral("PokerLobby");
static const QString strVersion = QStringLiteral("11245");
static const QString strVersionMain = QStringLiteral("11240");
static const QString strVersionShared = QStringLiteral("11245");
} // namespace PokerLobbyVersion

// The controllers every lobby type shares, made in this order and freed in
// the reverse one. The second-generation tournament lobby adds its two,
// which the composition makes and frees.
struct SLobbyControllers
{
    SLobbyControllers() = default;
    ~SLobbyControllers();
    SLobbyControllers(const SLobbyControllers&) = delete;
    SLobbyControllers& operator=(const SLobbyControllers&) = delete;

    // Makes the controllers one after the other. A controller's getter
    // called while this runs (a model made inside the data controller)
    // answers null for the controllers not made yet, and the block is
    // known before it is built, so nobody builds a second one.
    void Build();
    bool IsBuilt() const { return m_bBuilt; }

    CLobbyDataController* m_pDataController = nullptr;
    CLobbyPacketController* m_pPacketController = nullptr;
    CLobbyDlgController* m_pDlgController = nullptr;
    CTrnLobbyDataController* m_pTrnDataController = nullptr;
    CTrnLobbyPacketController* m_pTrnPacketController = nullptr;
    bool m_bBuilt = false;
};

// The lobby plug-in's root object: the core loads it, and the core and the
// other plug-ins reach the lobby only through it. It picks the lobby type
// once, creates the lobby window on the first connection, routes the
// lobby's events and tears everything down in order at shutdown.
class CPokerLobbyInterface : public CPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KESTROVA_PLUGIN_IID FILE "salvix.json")
    Q_INTERFACES(CPluginInterface)

public:
    // Where the routing of an event ended.
    enum ERouteStation : qint32 {
        RS_Beam = 1,            // the beam buy-in dialog took it
        RS_LobbyOpen = 2,       // "LOBB"/"OPEN": the lobby window shown
        RS_TournamentOpen = 3,  // "TRNL"/"OPEN"
        RS_TournamentLobby = 4, // any other "TRNL" event
        RS_Ignored = 5,         // "GLOB"/"SAVR"
        RS_WebSession = 6,      // a "WSI2" answer, taken or dropped
        RS_PacketController = 7,
        RS_Window = 8,          // passed to the lobby window
        RS_Nobody = 9,          // no lobby window to pass it to
        RS_Refused = 10,        // a server packet posing as a request of the client
    };

    enum ELobbyType : quint32 {
        LT_QML = 0,
        LT_Classic = 1,
        LT_Quick = 2,
        LT_QML2 = 3,
    };

    CPokerLobbyInterface();
    ~CPokerLobbyInterface() override;

    // The loaded plug-in object; null before the core loaded it. Never creates.
    static CPokerLobbyInterface* GetInstance();

    // The lobby types named in text ("qml2", "qml", "quick", "classic", any
    // case, each followed by one separator), in the order written; an empty
    // text gives all four, a text without a known word type 0 alone.
    static void ConvertLobbyType(QList<ELobbyType>& list, const QString& text);

    ELobbyType GetLobbyType() const { return m_eLobbyType; }
    QList<ELobbyType> GetAllowedLobbyTypes() const { return m_listAllowedTypes; }
    // Stores an allowed type for the next start; the type in use stays.
    void SetLobbyType(ELobbyType type);

    void CreateLobby();
    CLobbyIF* GetLobbyIF() const;
    void OpenLobby();
    void CloseLobby();

    void OpenTable(quint32 tableID, QWidget* parent);
    void SeatMe(quint32 tableID, quint8 seat, QWidget* parent);
    // "PKRT"/"OPEN" to the table plug-in; a seat (mode 4) needs a login.
    void SendOpenTable(quint32 tableID, quint8 mode, quint8 seat, QWidget* parent);
    void OpenBuddyList(QWidget* parent);

    // Routes an event through the plug-in's stations in their fixed order
    // and says where it ended; ReceiveEvent() hands events to it, in the
    // widget lobbies a bounded amount of work per turn of the event loop.
    ERouteStation RouteEvent(const CEvent& e);
    CPacedDelivery& Delivery() { return m_Delivery; }
    // Events from the core wait until EndPause() or until capMs have
    // passed, whichever comes first (a cap, for a window that never draws).
    void PauseEvents(int capMs);
    void EndPause();

    // A getter after Shutdown() builds a fresh block first. While the block
    // is being built, the packet and dialog controllers are null: nothing
    // is sent from a half-built block.
    CLobbyDataController* GetDataController();
    CLobbyPacketController* GetPacketController();
    CLobbyDlgController* GetDlgController();
    // The second-generation lobby's tournament models and their traffic.
    CTrnLobbyDataController* GetTrnDataController();
    CTrnLobbyPacketController* GetTrnPacketController();
    // The beam buy-in dialog while one is alive.
    CBeamDialogController* GetBeamDialog() const;

signals:
    void signal_ConnectEstablished();

protected:
    // Events wait in the core's queue while the paced delivery holds some.
    bool HoldsEvents() const override { return m_Delivery.Waiting() > 0; }
    bool PausesEvents() const override { return m_uPause != 0; }

public slots:
    void ReceiveEvent(CEvent e) override;
    void RegisterForEvents() override;
    void ConnectionEstablished(quint16 connectionCount) override;
    void LoginFailed(QString reason) override;
    void Init() override;
    void Shutdown() override;
    QString GetName() const override { return PokerLobbyVersion::strName; }
    QString GetAuthor() const override { return ExpectedAuthor(); }
    QString GetDescription() const override { return QStringLiteral(" "); }
    quint8 GetModuleID() const override { return 1; }
    quint32 GetVersion() const override { return PokerLobbyVersion::strVersion.toUInt(); }
    // The lobby's developer pages, for the designer window; developer mode only.
    void CreateDesignerPages() override;

    // Asks the server for a web session for url ("LGIN"/"RWI2"); the answer
    // comes back with identifier as its target id.
    void slot_RequestLinkSession(QString url, quint32 identifier);

private:
    void ChooseLobbyType();
    // The beam buy-in dialog's share of the routing; true when it took the event.
    bool ProcessBeam(const CEvent& e);
    SLobbyControllers* Controllers();

    ELobbyType m_eLobbyType = LT_QML;
    // The window as the interface and as the object that guards it: a
    // window that goes by itself is never used again.
    CLobbyIF* m_pLobby = nullptr;
    QPointer<QObject> m_pLobbyObject;
    SLobbyControllers* m_pControllers = nullptr;
    QList<ELobbyType> m_listAllowedTypes;
    // The beam buy-in dialog while one is alive.
    QPointer<QObject> m_pBeamDialog;
    CPacedDelivery m_Delivery{[this](const CEvent& e) { RouteEvent(e); }};
    // The pause in force, 0 for none; a cap that fires after its pause has
    // ended finds another number.
    unsigned m_uPause = 0;
    unsigned m_uPauses = 0;
};
