#pragma once

#include "CPlayerDataModel.h"
#include "orvelle_global.h"

#include <QByteArray>
#include <QHash>
#include <QSharedPointer>
#include <QString>
#include <QTimer>

class CDownload;

// One model per nickname, shared by the executable and every plug-in through
// the process-wide table. The user's own part of a model is written to the
// player-information store 3 s after its last change; custom avatar pictures
// are downloaded once into the cache folder and read from there afterwards.
class ORVELLE_EXPORT CPlayerModel : public CPlayerDataModel
{
    Q_OBJECT

public:
    static constexpr int SaveDelayMs = 3000;
    // Avatar pictures are small; a larger answer is not a picture of ours.
    static constexpr qint64 AvatarMaxBytes = 512 * 1024;
    static constexpr int AvatarMaxSide = 1024;

    // The model of the nickname (compared exactly), created on first use;
    // never null, an empty nickname gets a model too.
    static CPlayerModel* GetInstance(const QString& nickname);
    static bool IsExisting(const QString& nickname);
    static bool IsExisting(CPlayerModel* pModel);
    // Releases the table's entry; the model is deleted on the event loop.
    static void DestroyInstance(const QString& nickname);
    static void DestroyInstance(CPlayerModel* pModel);
    static void DestroyInstances();

    // One stored row of the player-information store.
    void SetLoadedInfo(const QString& notes, quint32 tagID, quint32 customAvatar, quint8 rating, bool buddyBlocked,
                       bool chatBlock);
    // The user picked a new custom avatar.
    void SetNewCustomAvatar(quint32 id);
    // Shows avatar id once its picture is in the cache, downloading it first
    // when it is missing; a later call supersedes a running download.
    void ChangeCustomAvatarTo(quint32 id);

    bool IsSaveTimerActive() const { return m_DBSaveTimer.isActive(); }
    bool IsDownloading() const { return m_pDownload != nullptr; }
    // Id of the picture being downloaded, 0 when none.
    quint32 GetPendingCustomAvatar() const { return m_ulPendingCustomAvatar; }
    // The address of avatar id's picture: the configured picture link, then
    // the id's folder number, "/", the id and ".png".
    static QString CustomAvatarLink(quint32 id);

private slots:
    void slot_DownloadCustomAvatarFinished(bool status, QByteArray data);
    void slot_DBSaveTimer();
    void slot_DBUpdateTimer();
    void slot_CartoonAvatarChanged();
    void slot_CustomAvatarChanged();

private:
    explicit CPlayerModel(const QString& nickname);
    // Whether CUserInfo has this model bound as the logged-in user's.
    bool IsBoundByUserInfo() const;
    // Whether downloaded bytes are a picture we can show.
    static bool IsAvatarPicture(const QByteArray& data);

    QTimer m_DBSaveTimer;
    QTimer m_DBUpdateTimer;
    CDownload* m_pDownload = nullptr;
    quint32 m_ulPendingCustomAvatar = 0;

    static QHash<QString, QSharedPointer<CPlayerModel>> m_Instances;
};

// Tells when a nickname gets its model. Views that list nicknames by the
// thousand (the lobby's player lists) make no model for each of them; they
// follow the model of a nickname once somebody makes it.
class ORVELLE_EXPORT CPlayerModelNotifier : public QObject
{
    Q_OBJECT

public:
    static CPlayerModelNotifier* GetInstance();

signals:
    void signal_ModelCreated(QString nickname);

private:
    CPlayerModelNotifier() = default;
};

// Deleter of the table's shared pointers: deletion waits for the event loop,
// since a model may be inside one of its own signals when it is released.
ORVELLE_EXPORT void InstancesDelete(CPlayerModel* pModel);
