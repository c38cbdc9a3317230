/*
 * Builds the installation's paths by appending fixed names to a few base folders, and looks up
 * shared resources and free file names. Nearly every location goes back through Contents() to
 * Binary(), the working directory, so changing that directory at run time moves them all. The
 * plain accessors only join text and neither check nor create anything. ToCommonRes() and
 * UniqueFilePath() do ask the file system, and ToCommonRes() keeps its answers in the two global
 * maps.
 */
#include "Pathes.h"

#include <QDir>
#include <QFile>

#include <limits>

// Holds disk paths, ":/" paths and, as null strings, names that were found nowhere.
QHash<QString, QString> g_mapCommonRes;
QHash<QString, QString> g_mapCommonResQrc;

namespace {
const QString strMain = QStringLiteral("main");
const QString strStarter = QStringLiteral("starter");
const QString strStarterTmp = QStringLiteral("startertmp");
const QString strIcon = QStringLiteral("icon.icns");
const QString strRSync = QStringLiteral("rsyncqt");
} // namespace

namespace Pathes {

QString Binary()
{
    // The ".." parts added by Contents() and Root() count from here, so the process has to run
    // with its binary folder as working directory.
    return QDir::currentPath();
}
QString Contents()
{
    return Binary() + QStringLiteral("/..");
}
QString Root()
{
    return Binary() + QStringLiteral("/../..");
}
QString Client()
{
    return Contents() + QStringLiteral("/Client");
}
QString Frameworks()
{
    return Contents() + QStringLiteral("/Frameworks");
}
QString Resources()
{
    return Contents() + QStringLiteral("/Resources");
}
QString Tmp()
{
    return Contents() + QStringLiteral("/Tmp");
}
QString Common()
{
    return Resources() + QStringLiteral("/common/Qt");
}
QString Brand()
{
    return Resources() + QStringLiteral("/brand/Qt");
}
// Repeats the layout of Common() inside the brand folder, giving Resources()/brand/Qt/common/Qt.
QString CommonBrand()
{
    return Brand() + QStringLiteral("/common/Qt");
}
QString Fonts()
{
    return Common() + QStringLiteral("/fonts");
}

QString ConfigDB()
{
    return Resources() + QStringLiteral("/config.sqlite");
}
QString LanguageDB()
{
    return Resources() + QStringLiteral("/language.sqlite");
}
QString SettingsDB()
{
    return Tmp() + QStringLiteral("/settings.sqlite");
}
QString PlayerInfoDB()
{
    return Tmp() + QStringLiteral("/playerinfo.sqlite");
}
QString LobbyListDB()
{
    return Tmp() + QStringLiteral("/lobbylist.sqlite");
}
QString HandHistoryDB()
{
    return Tmp() + QStringLiteral("/handhistory.sqlite");
}

QString MainExe()
{
    return Client() + QLatin1Char('/') + strMain;
}
QString Plugins()
{
    return Client() + QStringLiteral("/Plugins");
}
QString StarterExe()
{
    return Client() + QLatin1Char('/') + strStarter;
}
QString StarterTmpExe()
{
    return Client() + QLatin1Char('/') + strStarterTmp;
}
QString StarterStyleCss()
{
    return Brand() + QStringLiteral("/style.css");
}
QString Icon()
{
    return Brand() + QLatin1Char('/') + strIcon;
}
QString RSyncDir()
{
    return Frameworks() + QStringLiteral("/rsyncbin");
}
QString RSync()
{
    return RSyncDir() + QLatin1Char('/') + strRSync;
}
QString RSyncTmpDir()
{
    return Tmp() + QStringLiteral("/rsyncbin");
}
QString RSyncTmp()
{
    return RSyncTmpDir() + QLatin1Char('/') + strRSync;
}
QString DesignerStyleDir()
{
    return Resources() + QStringLiteral("/designer");
}
QString Log()
{
    return Tmp() + QStringLiteral("/logs");
}

QString ThemeRoot(const QString& strKind)
{
    return Resources() + QStringLiteral("/themes/") + strKind;
}

// Expects a folder such as ThemeRoot() returns; id 3 gives "<root>/theme3/Qt".
QString Theme(const QString& strThemeRoot, int iThemeId)
{
    return strThemeRoot + QStringLiteral("/theme") + QString::number(iThemeId) + QStringLiteral("/Qt");
}

QString CustomAvatar(unsigned int uiId)
{
    // Spreads the avatars over subfolders of a thousand ids each: 12345 gives "12/12345.png", and
    // ids below 1000 go to folder 0. A double holds each 32-bit id exactly, and the cast drops the
    // fraction.
    const qint64 iSubFolder = static_cast<qint64>(static_cast<double>(uiId) / 1000.0);
    return Tmp() + QStringLiteral("/CustomAvatars/") + QString::number(iSubFolder) + QLatin1Char('/') +
           QString::number(uiId) + QStringLiteral(".png");
}

QString PersonalDir()
{
    return QDir::homePath();
}

QString ToCommonRes(const QString& strName, bool bUrlForm)
{
    const auto itPlain = g_mapCommonRes.constFind(strName);
    // Tests whether the key is present, not whether the value is filled, so a remembered miss
    // returns its null string without another disk search.
    if (itPlain != g_mapCommonRes.constEnd())
        return itPlain.value();
    if (bUrlForm) {
        const auto itQrc = g_mapCommonResQrc.constFind(strName);
        if (itQrc != g_mapCommonResQrc.constEnd())
            return itQrc.value();
    }

    // A file on disk is returned as a bare path even with bUrlForm set; only compiled-in resources
    // get the "qrc" form.
    const QString strCandidates[] = {CommonBrand() + QLatin1Char('/') + strName, Common() + QLatin1Char('/') + strName};
    for (const QString& strCandidate : strCandidates) {
        if (QFile::exists(strCandidate)) {
            g_mapCommonRes.insert(strName, strCandidate);
            return strCandidate;
        }
    }

    const QString strResource = QStringLiteral(":/") + strName;
    if (QFile::exists(strResource)) {
        if (bUrlForm) {
            const QString strUrl = QStringLiteral("qrc") + strResource;
            // Kept apart from the plain map, so that a call without bUrlForm is never handed a
            // "qrc:" text.
            g_mapCommonResQrc.insert(strName, strUrl);
            return strUrl;
        }
        g_mapCommonRes.insert(strName, strResource);
        return strResource;
    }

    g_mapCommonRes.insert(strName, QString());
    return QString();
}

// With "hand_0.txt" present, base "hand" and suffix "txt" give "hand_1.txt"; the suffix is passed
// without its dot. Nothing is created or reserved, so a second call returns the same path until
// the caller has made the file. A null string means every number was taken.
QString UniqueFilePath(QString strFolder, QString strBase, QString strSuffix)
{
    if (!strFolder.endsWith(QLatin1Char('/')))
        strFolder += QLatin1Char('/');
    for (qint32 n = 0; n < std::numeric_limits<qint32>::max(); ++n) {
        const QString strCandidate =
            strFolder + strBase + QLatin1Char('_') + QString::number(n) + QLatin1Char('.') + strSuffix;
        if (!QFile::exists(strCandidate))
            return strCandidate;
    }
    return QString();
}

} // namespace Pathes
