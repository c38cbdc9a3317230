// The media side of the sound channels (CSoundBackEnd.h), built into
// liborvellesound.so.
#include "CSoundBackEnd.h"

#include <QMediaPlayer>
#include <QUrl>

namespace {
class CMediaSoundBackEnd final : public CSoundBackEnd
{
public:
    QObject* MakePlayer(QObject* parent) override { return new QMediaPlayer(parent); }

    void SetMedia(QObject* player, const QString& file) override
    {
        if (QMediaPlayer* p = Of(player))
            p->setMedia(QUrl::fromLocalFile(file));
    }

    bool HasMedia(const QObject* player) const override
    {
        const QMediaPlayer* p = Of(player);
        return p && !p->media().isNull();
    }

    void SetVolume(QObject* player, int volume) override
    {
        if (QMediaPlayer* p = Of(player))
            p->setVolume(volume);
    }

    bool IsPlaying(const QObject* player) const override
    {
        const QMediaPlayer* p = Of(player);
        return p && p->state() == QMediaPlayer::PlayingState;
    }

    bool IsStopped(const QObject* player) const override
    {
        const QMediaPlayer* p = Of(player);
        return !p || p->state() == QMediaPlayer::StoppedState;
    }

    void Play(QObject* player) override
    {
        if (QMediaPlayer* p = Of(player))
            p->play();
    }

    void Stop(QObject* player) override
    {
        if (QMediaPlayer* p = Of(player))
            p->stop();
    }

    void OnEnded(QObject* player, QObject* context, std::function<void()> ended) override
    {
        QMediaPlayer* p = Of(player);
        if (!p)
            return;
        QObject::connect(p, &QMediaPlayer::mediaStatusChanged, context,
                         [ended = std::move(ended)](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia)
                                 ended();
                         });
    }

private:
    static QMediaPlayer* Of(QObject* player) { return qobject_cast<QMediaPlayer*>(player); }
    static const QMediaPlayer* Of(const QObject* player) { return qobject_cast<const QMediaPlayer*>(player); }
};
} // namespace

extern "C" __attribute__((visibility("default"))) CSoundBackEnd* OrvelleSoundMake()
{
    static CMediaSoundBackEnd backEnd;
    return &backEnd;
}
