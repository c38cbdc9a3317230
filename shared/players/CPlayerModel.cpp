/*
 * Hands out one model per nickname from a static table and keeps its stored row and avatar picture
 * up to date. Change signals of the base class restart a timer, and its expiry passes the nickname
 * to PlayerInfo. A custom avatar goes through ChangeCustomAvatarTo, which sets the id from the
 * cache or after a download. Setting a new id signals back into slot_CustomAvatarChanged and so
 * into ChangeCustomAvatarTo again; this ends only if SetCustomAvatar stays silent for an id
 * already set.
 */
#include "CPlayerModel.h"

#include "CConfig.h"
#include "CDownload.h"
#include "CSettings.h"
#include "CUserInfo.h"
#include "Pathes.h"
#include "PlayerInfo.h"

#include <QDir>
#include <QFile>
#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPixmap>

namespace {
Q_LOGGING_CATEGORY(lcPlayer, "kestrova.players")
}

QHash<QString, QSharedPointer<CPlayerModel>> CPlayerModel::m_Instances;

void InstancesDelete(CPlayerModel* pModel)
{
    if (pModel)
        pModel->deleteLater();
}

CPlayerModel::CPlayerModel(const QString& nickname) : CPlayerDataModel(nullptr)
{
    SetNickname(nickname);

    m_DBSaveTimer.setSingleShot(true);
    m_DBSaveTimer.setInterval(SaveDelayMs);
    connect(&m_DBSaveTimer, &QTimer::timeout, this, &CPlayerModel::slot_DBSaveTimer);
    m_DBUpdateTimer.setSingleShot(true);
    m_DBUpdateTimer.setInterval(SaveDelayMs);
    connect(&m_DBUpdateTimer, &QTimer::timeout, this, &CPlayerModel::slot_DBUpdateTimer);

    connect(this, &CPlayerDataModel::signal_CartoonAvatarChanged, this, &CPlayerModel::slot_CartoonAvatarChanged);
    connect(this, &CPlayerDataModel::signal_CustomAvatarChanged, this, &CPlayerModel::slot_CustomAvatarChanged);
    // The user's own part of the model is what the store keeps.
    QTimer* pSave = &m_DBSaveTimer;
    // Starting a running timer restarts it, so a burst of edits gives one save: changes at 0, 1
    // and 2.5 s are saved at 5.5 s. The timer is also the context object, so these connections end
    // with the timer the lambda points at.
    const auto startSave = [pSave] { pSave->start(); };
    connect(this, &CPlayerDataModel::signal_BuddyChanged, pSave, startSave);
    connect(this, &CPlayerDataModel::signal_NotesChanged, pSave, startSave);
    connect(this, &CPlayerDataModel::signal_BuddyBlockedChanged, pSave, startSave);
    connect(this, &CPlayerDataModel::signal_TagIDChanged, pSave, startSave);
    connect(this, &CPlayerDataModel::signal_ChatBlockChanged, pSave, startSave);
    connect(this, &CPlayerDataModel::signal_RatingChanged, pSave, startSave);
}

CPlayerModel* CPlayerModel::GetInstance(const QString& nickname)
{
    auto it = m_Instances.constFind(nickname);
    if (it != m_Instances.constEnd())
        return it.value().data();
    QSharedPointer<CPlayerModel> pModel(new CPlayerModel(nickname), InstancesDelete);
    // Inserted before the announcement, so that a listener asking for the nickname gets this model
    // instead of creating a second one.
    m_Instances.insert(nickname, pModel);
    emit CPlayerModelNotifier::GetInstance()->signal_ModelCreated(nickname);
    return pModel.data();
}

CPlayerModelNotifier* CPlayerModelNotifier::GetInstance()
{
    // Lives as long as the process: listeners come and go with their views.
    static CPlayerModelNotifier* s_pNotifier = new CPlayerModelNotifier;
    return s_pNotifier;
}

bool CPlayerModel::IsExisting(const QString& nickname)
{
    return m_Instances.contains(nickname);
}

// Compares addresses without following pModel, so a pointer whose model may already be gone can be
// asked about.
bool CPlayerModel::IsExisting(CPlayerModel* pModel)
{
    if (!pModel)
        return false;
    for (const QSharedPointer<CPlayerModel>& pEntry : qAsConst(m_Instances)) {
        if (pEntry.data() == pModel)
            return true;
    }
    return false;
}

// Raw pointers from GetInstance do not keep a model alive. Until the event loop deletes the
// released one, a new GetInstance call for the nickname creates a second model beside it.
void CPlayerModel::DestroyInstance(const QString& nickname)
{
    m_Instances.remove(nickname);
}

void CPlayerModel::DestroyInstance(CPlayerModel* pModel)
{
    if (!pModel)
        return;
    for (auto it = m_Instances.begin(); it != m_Instances.end(); ++it) {
        if (it.value().data() == pModel) {
            m_Instances.erase(it);
            return;
        }
    }
}

void CPlayerModel::DestroyInstances()
{
    m_Instances.clear();
}

void CPlayerModel::SetLoadedInfo(const QString& notes, quint32 tagID, quint32 customAvatar, quint8 rating,
                                 bool buddyBlocked, bool chatBlock)
{
    SetNotes(notes);
    SetTagID(tagID);
    SetCustomAvatar(customAvatar);
    SetRating(rating);
    SetBuddyBlocked(buddyBlocked);
    SetChatBlock(chatBlock);
}

void CPlayerModel::SetNewCustomAvatar(quint32 id)
{
    if (IsBoundByUserInfo())
        CSettings::GetInstance()->SetCustomCurrent(int(id), this, true);
    ChangeCustomAvatarTo(id);
    // If a download outlasts the timer, this save still writes the old id, and the change signal
    // after the download starts another.
    m_DBSaveTimer.start();
}

// The folder is the id divided by 1000 without remainder: id 12345 gives 12/12345.png and id 999
// gives 0/999.png. Nothing is put between the configured link and the folder, so the link must
// bring its own slash.
QString CPlayerModel::CustomAvatarLink(quint32 id)
{
    return CConfig::GetInstance()->GetLinkPlayerPicture() + QString::number(id / 1000) + QLatin1Char('/') +
           QString::number(id) + QStringLiteral(".png");
}

void CPlayerModel::ChangeCustomAvatarTo(quint32 id)
{
    // Only the latest request may complete.
    m_ulPendingCustomAvatar = 0;
    if (m_pDownload) {
        m_pDownload->deleteLater();
        m_pDownload = nullptr;
    }

    QPixmap picture;
    // Loading serves only as a test that the cached file decodes; a missing or damaged file is
    // downloaded again. Id 0 has no picture to fetch and is set at once.
    if (id == 0 || picture.load(Pathes::CustomAvatar(id))) {
        SetCustomAvatar(id);
        return;
    }

    m_ulPendingCustomAvatar = id;
    m_pDownload = new CDownload(this, CustomAvatarLink(id), QByteArray(), false);
    m_pDownload->SetMaxSize(AvatarMaxBytes);
    connect(m_pDownload, &CDownload::signal_Finished, this, &CPlayerModel::slot_DownloadCustomAvatarFinished);
    m_pDownload->Start();
}

void CPlayerModel::slot_DownloadCustomAvatarFinished(bool status, QByteArray data)
{
    // A replaced download may still report.
    if (!m_pDownload || sender() != m_pDownload)
        return;
    m_pDownload->deleteLater();
    m_pDownload = nullptr;
    if (!status)
        return;

    const quint32 id = m_ulPendingCustomAvatar;
    if (id == 0)
        return;
    // A portal page or an empty answer must not end up as the cached picture
    // (and the id then shown without one).
    if (!IsAvatarPicture(data)) {
        qCWarning(lcPlayer) << "custom avatar" << id << "answer is not a picture," << data.size() << "bytes";
        return;
    }
    const QString path = Pathes::CustomAvatar(id);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const bool written = file.write(data) == data.size();
    file.close();
    if (!written) {
        // A short write would leave a picture that never loads; the next
        // request for the id downloads it again.
        file.remove();
        return;
    }

    // The complete file must be in place before this call, because the change signal leads back
    // into ChangeCustomAvatarTo, which would otherwise start a second download.
    SetCustomAvatar(id);
    // Views reload the picture even when the id was already shown.
    emit signal_CustomAvatarChanged(id);
    // The announcements above may have started another request; its id stays.
    if (m_ulPendingCustomAvatar == id)
        m_ulPendingCustomAvatar = 0;
}

bool CPlayerModel::IsAvatarPicture(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size comes from the header; a huge one is refused before decoding.
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || size.isEmpty() || size.width() > AvatarMaxSide ||
        size.height() > AvatarMaxSide)
        return false;
    // A plausible header is not enough; the data must also decode into an image.
    return !reader.read().isNull();
}

void CPlayerModel::slot_DBSaveTimer()
{
    // Models whose timers expire close together are thus written in one batch.
    PlayerInfo::SaveInfoSoon(GetNickname());
}

void CPlayerModel::slot_DBUpdateTimer()
{
    PlayerInfo::UpdateInfo(GetNickname());
}

void CPlayerModel::slot_CartoonAvatarChanged()
{
    if (IsBoundByUserInfo())
        CSettings::GetInstance()->SetCartoonAvatar(GetCartoonAvatar(), this, true);
}

void CPlayerModel::slot_CustomAvatarChanged()
{
    const quint32 id = GetCustomAvatar();
    if (IsBoundByUserInfo())
        CSettings::GetInstance()->SetCustomCurrent(int(id), this, true);
    ChangeCustomAvatarTo(id);
    m_DBSaveTimer.start();
}

bool CPlayerModel::IsBoundByUserInfo() const
{
    return CUserInfo::IsExisting() && CUserInfo::GetInstance()->GetPlayerModel() == this;
}
