// The media side of the sound channels (CSoundBackEnd.h), built into
// liborvellesound.so.
#include "CSoundBackEnd.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMediaPlayer>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <dlfcn.h>

namespace {
Q_LOGGING_CATEGORY(lcSoundOutput, "kestrova.sound")

// The few GStreamer calls of the sink probe, taken from the library the media
// plug-in has loaded (this library is built without GStreamer's headers).
struct SList
{
    void* data;
    SList* next;
    SList* prev;
};

// The player's automatic audio sink tries every audio sink of the registry,
// best ranked first, each time a sound is loaded: without a sound server
// that is a failed connection (and the sound cards, and JACK) per sound,
// 50 to 100 ms of the GUI thread. The sinks that do not open now are given
// no rank, once for the process, so the automatic sink starts at the first
// that does (or at its silent fallback at once). A sound server started
// later is used from the next start.
void SkipSinksThatDoNotOpen()
{
    // A sink named by the environment is the player's; nothing is probed.
    if (!qEnvironmentVariableIsEmpty("QT_GSTREAMER_PLAYBIN_AUDIOSINK"))
        return;
    void* pLibrary = dlopen("libgstreamer-1.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!pLibrary)
        return;
    auto symbol = [pLibrary](const char* name) { return dlsym(pLibrary, name); };
    // Guarded against a second caller; the registry must be read first.
    using Init = int (*)(int*, char***, void**);
    const auto init = reinterpret_cast<Init>(symbol("gst_init_check"));
    using ListGet = SList* (*)(quint64, int);
    using ListSort = SList* (*)(SList*, int (*)(const void*, const void*));
    using Compare = int (*)(const void*, const void*);
    using Create = void* (*)(void*, const char*);
    using SetState = int (*)(void*, int);
    using Unref = void (*)(void*);
    using SetRank = void (*)(void*, unsigned);
    using GetName = char* (*)(void*);
    using Free = void (*)(void*);
    using ListFree = void (*)(SList*);
    const auto listGet = reinterpret_cast<ListGet>(symbol("gst_element_factory_list_get_elements"));
    const auto listSort = reinterpret_cast<ListSort>(symbol("g_list_sort"));
    const auto compare = reinterpret_cast<Compare>(symbol("gst_plugin_feature_rank_compare_func"));
    const auto create = reinterpret_cast<Create>(symbol("gst_element_factory_create"));
    const auto setState = reinterpret_cast<SetState>(symbol("gst_element_set_state"));
    const auto unref = reinterpret_cast<Unref>(symbol("gst_object_unref"));
    const auto setRank = reinterpret_cast<SetRank>(symbol("gst_plugin_feature_set_rank"));
    const auto getName = reinterpret_cast<GetName>(symbol("gst_object_get_name"));
    const auto freeName = reinterpret_cast<Free>(symbol("g_free"));
    const auto listFree = reinterpret_cast<ListFree>(symbol("gst_plugin_feature_list_free"));
    dlclose(pLibrary);
    if (!init || !init(nullptr, nullptr, nullptr))
        return;
    if (!listGet || !listSort || !compare || !create || !setState || !unref || !setRank || !getName || !freeName ||
        !listFree)
        return;
    // GST_ELEMENT_FACTORY_TYPE_SINK | GST_ELEMENT_FACTORY_TYPE_MEDIA_AUDIO, GST_RANK_MARGINAL:
    // the automatic sink's own choice, in its order.
    const quint64 audioSinks = (quint64(1) << 2) | (quint64(1) << 50);
    const int marginal = 64;
    enum { StateNull = 1, StateReady = 2, ChangeFailure = 0 };
    SList* pFactories = listSort(listGet(audioSinks, marginal), compare);
    QStringList closed;
    bool opened = false;
    for (SList* pItem = pFactories; pItem; pItem = pItem->next) {
        void* pSink = create(pItem->data, nullptr);
        const bool opens = pSink && setState(pSink, StateReady) != ChangeFailure;
        if (pSink) {
            setState(pSink, StateNull);
            unref(pSink);
        }
        char* pName = getName(pItem->data);
        const QString name = QString::fromUtf8(pName);
        freeName(pName);
        if (opens) {
            qCInfo(lcSoundOutput).noquote() << "sound output:" << name;
            opened = true;
            break;
        }
        closed << name;
        setRank(pItem->data, 0);
    }
    listFree(pFactories);
    // One line for the process, not one a sink; a warning only when no sound
    // can be heard at all.
    if (!opened && !closed.isEmpty())
        qCWarning(lcSoundOutput).noquote() << QLatin1String(SoundNoOutputWarning) + " ("
                                                  + closed.join(QStringLiteral(", "))
                                                  + "): the client plays silently until the next start";
    else if (!closed.isEmpty())
        qCInfo(lcSoundOutput).noquote() << "sound outputs that do not open, skipped until the next start:"
                                        << closed.join(QStringLiteral(", "));
}

// Loads the libraries of the media players' service plug-ins, which the
// first player would load on the GUI thread; the player's own loader finds
// them loaded. Not QMediaPlayer::hasSupport(): its format table loads every
// GStreamer plug-in (some 17 MB more than a player loads).
void LoadPlayerPlugins()
{
    const QString player = QStringLiteral("org.qt-project.qt.mediaplayer");
    for (const QString& folder : QCoreApplication::libraryPaths()) {
        const QDir services(folder + QStringLiteral("/mediaservice"));
        for (const QString& name : services.entryList(QDir::Files)) {
            QPluginLoader loader(services.filePath(name));
            const QJsonObject data = loader.metaData().value(QStringLiteral("MetaData")).toObject();
            if (data.value(QStringLiteral("Services")).toArray().contains(player))
                loader.load();
        }
    }
}

// A sound plays through a fixed pipeline of our own, not through the
// player's playbin: at every change of streams the player asks playbin for
// each stream's tags, and it crashed now and then doing so while a channel
// started sound after sound. With a pipeline of ours it asks for none. The
// pipeline decodes whatever playbin would, and carries the volume, which the
// player does not reach inside it: a new volume applies from the player's
// next start.
const QString PipelineScheme = QStringLiteral("gst-pipeline");

// The sink the player's playbin would take: the one the environment names
// (the tests' fake sink), else the automatic one.
QString SinkName()
{
    static const QString sink = [] {
        const QString named = qEnvironmentVariable("QT_GSTREAMER_PLAYBIN_AUDIOSINK");
        static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_-]+$"));
        if (!plainName.match(named).hasMatch())
            return QStringLiteral("autoaudiosink");
        // The fake sink plays as fast as it can unless told to keep time;
        // a real sink keeps time, so the tests' sounds should too.
        return named == QLatin1String("fakesink") ? QStringLiteral("fakesink sync=true") : named;
    }();
    return sink;
}

// The file goes in as a fully encoded URI, so no character of its path (a
// quote, a '!', a non-ASCII letter) means anything to the pipeline's parser.
// The player percent-decodes the description once before it parses it,
// hence the path set decoded (its '%' travel as "%25"). The sink gets a
// thread of its own behind a queue, as in playbin: without it the position
// the sink reports lags far behind a sound played faster than real time.
QUrl PipelineUrl(const QString& file, int volume)
{
    const QString uri = QString::fromLatin1(QUrl::fromLocalFile(file).toEncoded());
    const QString description =
        QStringLiteral("uridecodebin uri=\"%1\" ! audioconvert ! audioresample ! volume volume=%2 ! queue ! %3")
            .arg(uri, QString::number(qBound(0, volume, 100) / 100.0, 'f', 2), SinkName());
    QUrl url;
    url.setScheme(PipelineScheme);
    url.setPath(description, QUrl::DecodedMode);
    return url;
}

QString FileOf(const QUrl& url)
{
    if (url.scheme() != PipelineScheme)
        return url.toLocalFile();
    static const QRegularExpression uri(QStringLiteral("uridecodebin uri=\"([^\"]*)\""));
    const QRegularExpressionMatch match = uri.match(url.path());
    return match.hasMatch() ? QUrl(match.captured(1), QUrl::StrictMode).toLocalFile() : QString();
}

// The volume the pipeline of `url` plays at, 0 to 100; -1 for none.
int VolumeOf(const QUrl& url)
{
    static const QRegularExpression volume(QStringLiteral(" ! volume volume=([0-9.]+) ! "));
    const QRegularExpressionMatch match = volume.match(url.path());
    return match.hasMatch() ? qRound(match.captured(1).toDouble() * 100) : -1;
}

class CMediaSoundBackEnd final : public CSoundBackEnd
{
public:
    void Prepare() override
    {
        LoadPlayerPlugins();
        SkipSinksThatDoNotOpen();
    }

    QObject* MakePlayer(QObject* parent) override { return new QMediaPlayer(parent); }

    void SetMedia(QObject* player, const QString& file) override
    {
        if (QMediaPlayer* p = Of(player))
            p->setMedia(PipelineUrl(file, p->volume()));
    }

    QString MediaFile(const QObject* player) const override
    {
        const QMediaPlayer* p = Of(player);
        return p ? FileOf(p->media().request().url()) : QString();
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
        QMediaPlayer* p = Of(player);
        if (!p)
            return;
        // A kept player whose volume changed since its media was set.
        const QUrl url = p->media().request().url();
        if (url.scheme() == PipelineScheme && VolumeOf(url) != p->volume())
            p->setMedia(PipelineUrl(FileOf(url), p->volume()));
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
