/*
 * Checks that the sound back end is loaded on demand, and that the program carries on silently
 * when its library is absent. The first test asks SoundBackEnd for the back end in this process
 * and looks at the loaded libraries before and after. The second starts this same program again
 * against a lone copy of the shared library, with an environment variable telling the child which
 * branch to take. What is loaded is state of the whole process, so the silent case needs a process
 * of its own.
 */
#include "CSoundBackEnd.h"
#include "SoundBackEnd.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

namespace {
bool InProcess(const char* library)
{
    // RTLD_NOLOAD only looks: it yields a handle if the library is already loaded and never loads
    // it, so asking does not change the answer.
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    // A successful lookup still adds a reference, which is given back here.
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

bool MediaInProcess()
{
    return InProcess("libQt5Multimedia.so.5") || InProcess("liborvellesound.so");
}

// The shared library this program linked.
QString LinkedOrvelle()
{
    Dl_info info{};
    // dladdr maps the address of a function to the file it was loaded from, so the child can tell
    // which copy it got.
    if (!dladdr(reinterpret_cast<void*>(&SoundBackEnd::Get), &info) || !info.dli_fname)
        return QString();
    return QFile::decodeName(info.dli_fname);
}
} // namespace

// The shared library links no media library: the sound back end's library is
// loaded with the first channel, from the shared library's own folder. This
// program links no media library either.
class TestSoundLoad : public QObject
{
    Q_OBJECT

private slots:
    void backEndLoadsWhenFirstAsked()
    {
        // Must come before the first Get(), which brings the media library in.
        QVERIFY(!MediaInProcess());
        QVERIFY(!SoundBackEnd::IsMedia());
        CSoundBackEnd* pBackEnd = SoundBackEnd::Get();
        QVERIFY(pBackEnd);
        QVERIFY(SoundBackEnd::IsMedia());
        QVERIFY(MediaInProcess());
        QCOMPARE(SoundBackEnd::Get(), pBackEnd);
        QObject owner;
        QObject* pPlayer = pBackEnd->MakePlayer(&owner);
        QVERIFY(pPlayer);
        // Class and property are reached by name, which keeps QMediaPlayer out of this program's
        // own links.
        QVERIFY(pPlayer->inherits("QMediaPlayer"));
        QCOMPARE(pPlayer->parent(), &owner);
        QVERIFY(!pBackEnd->HasMedia(pPlayer));
        QVERIFY(pBackEnd->IsStopped(pPlayer));
        pBackEnd->SetVolume(pPlayer, 40);
        QCOMPARE(pPlayer->property("volume").toInt(), 40);
        pBackEnd->SetMedia(pPlayer, QDir::temp().filePath(QStringLiteral("no such sound.wav")));
        QVERIFY(pBackEnd->HasMedia(pPlayer));
    }

    void withoutTheBackEndLibraryChannelsAreSilent()
    {
        if (qEnvironmentVariableIsSet("KV_ORVELLE_ALONE")) {
            // The child: its shared library lies in a folder without the
            // back end's library.
            QVERIFY(LinkedOrvelle().startsWith(qEnvironmentVariable("KV_ORVELLE_ALONE")));
            // Set before Get() gives the warning; the test also fails if the warning never comes.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no sound: the media back end cannot be loaded"));
            CSoundBackEnd* pBackEnd = SoundBackEnd::Get();
            QVERIFY(pBackEnd);
            QVERIFY(!SoundBackEnd::IsMedia());
            QObject owner;
            QObject* pPlayer = pBackEnd->MakePlayer(&owner);
            QVERIFY(pPlayer);
            QCOMPARE(pPlayer->parent(), &owner);
            bool ended = false;
            pBackEnd->OnEnded(pPlayer, &owner, [&ended] { ended = true; });
            pBackEnd->SetMedia(pPlayer, QStringLiteral("/nonexistent.wav"));
            pBackEnd->SetVolume(pPlayer, 50);
            pBackEnd->Play(pPlayer);
            QVERIFY(!pBackEnd->IsPlaying(pPlayer));
            QVERIFY(pBackEnd->IsStopped(pPlayer));
            pBackEnd->Stop(pPlayer);
            QVERIFY(!ended);
            QVERIFY(!MediaInProcess());
            return;
        }
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString linked = LinkedOrvelle();
        QVERIFY(!linked.isEmpty());
        // Shows that the library is there beside the original, so only the copy lacks it.
        QVERIFY(QFile::exists(QFileInfo(linked).absolutePath() + QStringLiteral("/liborvellesound.so")));
        const QString alone = QDir(folder.path()).canonicalPath();
        QVERIFY(QFile::copy(linked, alone + QStringLiteral("/liborvelle.so")));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KV_ORVELLE_ALONE"), alone);
        // Searched before the program's own run path.
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), alone);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        // Naming the one test keeps the child from running the first, which expects the media back
        // end.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("withoutTheBackEndLibraryChannelsAreSilent")});
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSoundLoad)
#include "tst_soundload.moc"
