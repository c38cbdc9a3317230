#pragma once

#include <QObject>

// The hand-history window of one table, made on first use. For now it keeps
// which stored hand the window is to show; the window itself follows.
class CHandHistoryWindowController : public QObject
{
    Q_OBJECT

public:
    static CHandHistoryWindowController* GetInstance(quint32 tableId);
    static bool IsExisting(quint32 tableId);
    static void DestroyInstance(quint32 tableId);
    static void DestroyInstances();

    ~CHandHistoryWindowController() override;

    quint32 GetTableID() const { return m_ulTableID; }
    // Selects the stored hand with that game id, or the newest one when no
    // hand has it (0 asks for the newest), and shows the window. Nothing
    // while the table has no stored hand.
    void ShowGameID(quint32 gameId);
    // The game id of the selected hand; 0 before one was selected.
    quint32 GetSelectedGameID() const { return m_ulSelectedGameID; }

signals:
    void signal_ShowGame(quint32 gameId);

private:
    explicit CHandHistoryWindowController(quint32 tableId);

    quint32 m_ulTableID = 0;
    quint32 m_ulSelectedGameID = 0;
};
