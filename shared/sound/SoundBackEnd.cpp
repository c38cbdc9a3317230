#include "SoundBackEnd.h"

#include "CSoundBackEnd.h"
#include "SoundWarnings.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QMutex>

#include <dlfcn.h>

namespace {
Q_LOGGING_CATEGORY(lcSoundBackEnd, "kestrova.sound")

// Plays nothing: its players are plain objects that never start.
class CSilentSoundBackEnd final : public CSoundBackEnd
{
public:
    QObject* MakePlayer(QObject* parent) override { return new QObject(parent); }
    void SetMedia(QObject*, const QString&) override {}
    bool HasMedia(const QObject*) const override { return false; }
    QString MediaFile(const QObject*) const override { return QString(); }
    void SetVolume(QObject*, int) override {}
    bool IsPlaying(const QObject*) const override { return false; }
    bool IsStopped(const QObject*) const override { return true; }
    void Play(QObject*) override {}
    void Stop(QObject*) override {}
    void OnEnded(QObject*, QObject*, std::function<void()>) override {}
};

QMutex g_SoundBackEndMutex;
CSoundBackEnd* g_pSoundBackEnd = nullptr;
bool g_bSoundBackEndMedia = false;

// The folder this library was loaded from: the back end's library is taken
// from there and from nowhere else.
QString SoundLibraryFolder()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&SoundBackEnd::Get), &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

CSoundBackEnd* LoadSoundBackEnd()
{
    const QString folder = SoundLibraryFolder();
    if (folder.isEmpty()) {
        qCWarning(lcSoundBackEnd) << "no sound: the shared library's folder is unknown";
        return nullptr;
    }
    QLibrary library(folder + QStringLiteral("/liborvellesound.so"));
    if (!library.load()) {
        qCWarning(lcSoundBackEnd).noquote() << "no sound: the media back end cannot be loaded:"
                                            << library.errorString();
        return nullptr;
    }
    const auto make = reinterpret_cast<SoundBackEndMakeFunction>(library.resolve("OrvelleSoundMake"));
    CSoundBackEnd* pBackEnd = make ? make() : nullptr;
    if (!pBackEnd)
        qCWarning(lcSoundBackEnd) << "no sound: the media library gives no back end";
    // The library stays loaded for the life of the process.
    return pBackEnd;
}

// With g_SoundBackEndMutex held.
void LoadOnce()
{
    if (g_pSoundBackEnd)
        return;
    g_pSoundBackEnd = LoadSoundBackEnd();
    g_bSoundBackEndMedia = g_pSoundBackEnd != nullptr;
    if (!g_pSoundBackEnd) {
        static CSilentSoundBackEnd silent;
        g_pSoundBackEnd = &silent;
    }
}
} // namespace

CSoundBackEnd* SoundBackEnd::Get()
{
    QMutexLocker lock(&g_SoundBackEndMutex);
    LoadOnce();
    return g_pSoundBackEnd;
}

void SoundBackEnd::Prepare()
{
    // The lock is held throughout: the media library's plug-in loader is not
    // safe against a player being made in the GUI thread at the same time.
    QMutexLocker lock(&g_SoundBackEndMutex);
    if (g_pSoundBackEnd)
        return;
    // Before the back end probes the sound outputs, so that the filter
    // hears whether none opens.
    SoundWarnings::Install();
    LoadOnce();
    g_pSoundBackEnd->Prepare();
}

bool SoundBackEnd::IsMedia()
{
    QMutexLocker lock(&g_SoundBackEndMutex);
    return g_bSoundBackEndMedia;
}
