#pragma once

#include "Singleton.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QVariantList>

// The information area of the QML lobby: what the game lists selected (a
// cash table, a beam or a tournament) and, for a cash table, its seats from
// the server's player list. Selecting a table points the data controller's
// selected-table model at it (which asks for the list); selecting a beam
// points the beam model at the beam.
class CInfoAreaModel : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CInfoAreaModel)
    Q_PROPERTY(int selectedTableId READ GetSelectedTableId WRITE qmlsetSelectedTableId NOTIFY selectedTableIdChanged)
    Q_PROPERTY(QVariantList playerlist READ GetPlayerList NOTIFY playerlistChanged)
    Q_PROPERTY(int selectedTrnId READ GetSelectedTrnId WRITE qmlsetSelectedTrnId NOTIFY selectedTrnIdChanged)
    Q_PROPERTY(QStringList trnInfoStringList READ GetTrnInfoStringList WRITE qmlsetTrnInfoStringList NOTIFY
                   trnInfoStringListChanged)
    Q_PROPERTY(bool isBeam MEMBER m_bIsBeam NOTIFY isBeamChanged)

public:
    // A player record of "PWLS": two bytes, the seat, the nickname, chips.
    static constexpr int RecordSize = 19;
    static constexpr int HeadSize = 11;
    static constexpr int NameSize = 12;
    // The most seats a table has; also the limit while its seat count is
    // not known.
    static constexpr int MaxSeats = 10;

    ~CInfoAreaModel() override;

    static bool IsBeamId(quint32 id) { return (id >> 28) == 0x3; }

    int GetSelectedTableId() const { return m_iSelectedTableId; }
    const QVariantList& GetPlayerList() const { return m_listPlayers; }
    int GetSelectedTrnId() const { return m_iSelectedTrnId; }
    const QStringList& GetTrnInfoStringList() const { return m_listTrnInfo; }
    bool IsBeam() const { return m_bIsBeam; }

    void qmlsetSelectedTableId(int id);
    void qmlsetSelectedTrnId(int id);
    void qmlsetTrnInfoStringList(QStringList list);

    // "PWLS", "JWLR" and "LWLR" as the lobby controller gets them; only a
    // player list of the selected table changes anything.
    void ProcessPlayerWaitingList(const QByteArray& data);
    // The seat list from the records (each RecordSize bytes, in the
    // server's order). maxPlayers 0 means the table's seat count is not
    // known: the players are listed without empty seats.
    void ProcessPlayingPlayers(quint8 maxPlayers, char moneyType, quint8 playerCount, const QByteArray& records);

signals:
    void playerlistChanged();
    void selectedTableIdChanged();
    void selectedTrnIdChanged();
    void trnInfoStringListChanged();
    void isBeamChanged();

private:
    CInfoAreaModel();
    void SetIsBeam(bool beam);

    QVariantList m_listPlayers;
    // The selected table's last player list, laid out again when its main
    // information is stored.
    QByteArray m_baLastList;
    int m_iSelectedTableId = 0;
    int m_iSelectedTrnId = 0;
    bool m_bIsBeam = false;
    QStringList m_listTrnInfo;
};
