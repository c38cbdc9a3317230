#pragma once

#include "Singleton.h"
#include "lumeth_global.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class CPixmapCache;

// The cartoon avatars of the current CartoonAvatars theme: per avatar a
// picture for each of the 11 seat positions, a preview, a name and per seat
// the frame animations of table events. Any avatar ID is valid: it is taken
// modulo the number of avatars.
class LUMETH_EXPORT CCartoonAvatars : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CCartoonAvatars)

public:
    static constexpr int SeatCount = 11;
    // What one configuration may ask for; the rest is left out with one log
    // line, so any file the reader accepts is read quickly and in little memory.
    static constexpr int MaxAvatars = 1024;
    static constexpr int MaxAnimations = 64;
    static constexpr int MaxAnimationFrames = 256;

    struct SAvatarAnimation
    {
        int iDuration = 0;
        QStringList lstFrames;
    };

    struct SAvatarSeat
    {
        QString strPath;
        // Owned by the catalogue; gone at the next read.
        QHash<QString, SAvatarAnimation*> hshAnimations;
    };

    struct SAvatar
    {
        QHash<QString, QString> hshNames;
        QString strPreview;
        SAvatarSeat seats[SeatCount];
    };

    struct SAvatarAnimationConfig
    {
        int iDuration = 0;
        QString strPath;
        QList<int> lstFrames;
    };

    ~CCartoonAvatars() override;

    const QString& GetAvatarPath(unsigned short id, unsigned char seat) const;
    const SAvatarSeat* GetAvatarSeatConfig(unsigned short id, unsigned char seat) const;
    const SAvatarAnimation* GetAvatarAnimation(unsigned short id, const QString& key, unsigned char seat) const;
    QString GetAvatarPreview(unsigned short id) const;
    const SAvatar* GetAvatarConfig(unsigned short id) const;
    QString GetAvatarName(unsigned short id) const;
    unsigned short GetNextAvatarID(unsigned short id) const;
    unsigned short GetPrevAvatarID(unsigned short id) const;
    QPixmap GetPreview(unsigned short id, QSize size);
    int GetAvatarCount() const { return m_lstAvatars.size(); }

    void ReadConfig();
    void CleanUp();

signals:
    void signal_ThemeChanged();

public slots:
    void slot_ThemeChanged();

private:
    class CPathChecks;
    static QHash<QString, SAvatarAnimation> SeatAnimations(const QString& seatPath,
                                                           const QHash<QString, SAvatarAnimationConfig>& animations,
                                                           CPathChecks& checks);

    CCartoonAvatars();

    const SAvatar* Avatar(unsigned short id) const;

    QList<SAvatar> m_lstAvatars;
    std::unique_ptr<CPixmapCache> m_pPixmapCache;
};
