#pragma once

#include "CTranslationItem.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

class CGameInterface;
class CGameModel;
class CTableDialogController;

// The controller of one table window, one per table id. It owns the
// window's table dialog controller and sends the table's packets to the
// server; the plug-in object passes signal_SendToServer on to the core.
class CTableMainWindowController : public QObject
{
    Q_OBJECT

public:
    // The table plug-in's module id, the target module of its packets.
    static constexpr quint8 TableModuleID = 2;

    // Made on first use.
    static CTableMainWindowController* GetInstance(quint32 tableId);
    static bool IsExisting(quint32 tableId);
    // Deletes the table's controller at once; nothing for an unknown id.
    static void DestroyInstance(quint32 tableId);

    ~CTableMainWindowController() override;

    quint32 GetTableID() const { return m_ulTableID; }
    CTableDialogController* GetTableDialogController() const;

    // The model of the running table information; the window sets null
    // before it destroys the model.
    void SetGameModel(CGameModel* model);
    CGameModel* GetGameModel() const { return m_pGameModel; }

    // Sets the model and makes the engine of its game type, replacing the
    // previous engine (and any packets queued in it), then hands it the
    // table information. A game type without an engine leaves the table
    // without one: its packets are dropped and nothing is called.
    CGameInterface* InstallGame(CGameModel* model);
    CGameInterface* GetGameEngine() const;
    // A table packet that none of the window's own handlers took goes to
    // the engine; false when there is none or it does not take the packet.
    bool ProcessPacket(const QByteArray& packet);

    // Writes "TMSG" and the table id into the first eight bytes of the buffer
    // and sends `length` bytes on group "PKRT" to this table. A buffer shorter
    // than those eight bytes is refused with a log line.
    void SendPacket(char* buffer, unsigned short length, bool needLogin);
    // Turns the table so that my seat shows at screen position `position`.
    void RotateMyPlayerTo(quint8 position);
    // Asks the server for a rebuy where the table kind allows one.
    void RequestRebuy();
    // A packet of another group for this table ("IPOW", "RJWL", ...): the
    // payload goes as it is, with the table's module and id as target.
    void SendToServer(const char* group, const QByteArray& payload, bool needLogin);
    // Leaves the table: "RQTD" with the table id and a four-letter reason.
    void RequestDisconnectFromTable(const char* reason);
    // A message for the player about this table; the table window shows it
    // in an OK box, centred, not modal.
    void ShowMessageBox(const CTranslationItem& title, const CTranslationItem& text);

signals:
    // One finished packet for the core: group tag, this table's module and
    // id as target, the payload.
    void signal_SendToServer(QByteArray group, quint8 moduleId, quint32 targetId, QByteArray payload, bool needLogin);
    void signal_TableRotationChanged();
    void signal_ShowMessageBox(CTranslationItem title, CTranslationItem text);

private:
    explicit CTableMainWindowController(quint32 tableId);

    quint32 m_ulTableID = 0;
    QPointer<CTableDialogController> m_pTableDialog;
    CGameModel* m_pGameModel = nullptr;
    QPointer<CGameInterface> m_pGameEngine;
};
