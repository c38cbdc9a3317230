#pragma once

#include "CTrnLobbyModel.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

// The registry of the second-generation lobby's tournament models: one
// CTrnLobbyModel per tournament id, shared by the objects that show or follow
// that tournament. A model is made for the first user that asks and goes
// with the last one that lets go. It also stores the prize and levels links
// that web sessions complete.
class CTrnLobbyDataController : public QObject
{
    Q_OBJECT

public:
    explicit CTrnLobbyDataController(QObject* parent = nullptr);
    // Deletes every model, whoever still uses it.
    ~CTrnLobbyDataController() override;

    bool IsModel(quint32 id) const;
    // The model of id, made when there is none; user (unless null) is listed
    // once. Never null.
    CTrnLobbyModel* GetModel(quint32 id, QObject* user);
    // The model goes with its last user; ids, users and models unknown are
    // left alone.
    void UnRegisterModel(quint32 id, QObject* user);
    // The users of id's model in the order they registered; they are only
    // compared, never used.
    QList<QObject*> GetUsers(quint32 id) const;
    int ModelCount() const { return m_hashModels.size(); }

    // A prize (14) or levels (15) link was asked for tournament id: its one
    // answer may be stored.
    void ExpectLink(quint32 id, quint32 linkID);
    bool IsLinkExpected(quint32 id, quint32 linkID) const;

public slots:
    void slot_ProcessWebSession(QString url, quint32 targetID);

private:
    struct SModelData
    {
        // Its texts come with the id it takes at once (see GetModel).
        SModelData() : trnModel(CTrnLobbyModel::IdFollows) {}
        CTrnLobbyModel trnModel;
        QList<QObject*> listUsers;
    };

    static quint64 WaitingKey(quint32 id, quint32 linkID) { return (quint64(id) << 32) | linkID; }
    void Forget(quint32 id);

    QHash<quint32, SModelData*> m_hashModels;
    QSet<quint64> m_setWaiting;
};
