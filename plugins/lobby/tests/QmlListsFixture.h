#pragma once

// What the QML lists' tests share: the lobby started for each test, the
// lists' controller fed with server packets, and after each test the
// controller and filter gone and the main-information cache emptied.
#include "CFilterModel.h"
#include "CLobbyListDB.h"
#include "CQMLGameListsController.h"
#include "CQMLListModel.h"
#include "LobbyFixture.h"
#include "LobbyListIcons.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QStringList>

class CQmlListsFixture
{
public:
    // The cache tables the tests' replies fill.
    explicit CQmlListsFixture(QStringList cacheTables) : m_lCacheTables(std::move(cacheTables)) {}

    bool OpenLists()
    {
        if (!m_Lobby.Open())
            return false;
        LobbyListIcons::Init();
        qRegisterMetaType<CQMLListItem*>("CQMLListItem*");
        return true;
    }
    void StartLists() { m_Lobby.Start(); }
    // False when a cache table could not be emptied.
    bool StopLists()
    {
        CQMLGameListsController::DestroyInstance();
        CFilterModel::DestroyInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_Lobby.Stop();
        for (const QString& table : qAsConst(m_lCacheTables)) {
            if (!CLobbyListDB::GetInstance()->Delete(table, {}))
                return false;
        }
        return true;
    }
    void CloseLists() { m_Lobby.Close(); }
    CPokerLobbyInterface* Lobby() const { return m_Lobby.Lobby(); }

    static CQMLGameListsController* Controller() { return CQMLGameListsController::GetInstance(); }
    static CQMLListModel* Model(int kind) { return Controller()->GetListModel(LobbyGameList::ListType(kind)); }
    static bool Feed(const QByteArray& payload) { return Controller()->ProcessListCachingPacket(payload); }
    static void Select(const ListSelectionStruct& selection) { Controller()->SetCurrentListSelection(&selection); }
    // The ids the proxy shows, top to bottom.
    static QList<quint32> ShownOrder(const QAbstractItemModel& proxy)
    {
        QList<quint32> ids;
        for (int i = 0; i < proxy.rowCount(); ++i)
            ids << proxy.index(i, 0).data(CQMLListItem::FirstRole).toUInt();
        return ids;
    }

private:
    CLobbyFixture m_Lobby;
    QStringList m_lCacheTables;
};
