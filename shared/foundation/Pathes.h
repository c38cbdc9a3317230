#pragma once

#include "orvelle_global.h"

#include <QHash>
#include <QString>

// Where the folders and files of the installation lie. Every location is
// worked out from the working directory on each call and never normalised,
// so the same call yields the same text (the stores use it as a key).
namespace Pathes {

ORVELLE_EXPORT QString Binary();
ORVELLE_EXPORT QString Contents();
ORVELLE_EXPORT QString Root();
ORVELLE_EXPORT QString Client();
ORVELLE_EXPORT QString Frameworks();
ORVELLE_EXPORT QString Resources();
ORVELLE_EXPORT QString Tmp();
ORVELLE_EXPORT QString Common();
ORVELLE_EXPORT QString Brand();
ORVELLE_EXPORT QString CommonBrand();
ORVELLE_EXPORT QString Fonts();

ORVELLE_EXPORT QString ConfigDB();
ORVELLE_EXPORT QString LanguageDB();
ORVELLE_EXPORT QString SettingsDB();
ORVELLE_EXPORT QString PlayerInfoDB();
ORVELLE_EXPORT QString LobbyListDB();
ORVELLE_EXPORT QString HandHistoryDB();

ORVELLE_EXPORT QString MainExe();
ORVELLE_EXPORT QString Plugins();
ORVELLE_EXPORT QString StarterExe();
ORVELLE_EXPORT QString StarterTmpExe();
ORVELLE_EXPORT QString StarterStyleCss();
ORVELLE_EXPORT QString Icon();
ORVELLE_EXPORT QString RSyncDir();
ORVELLE_EXPORT QString RSync();
ORVELLE_EXPORT QString RSyncTmpDir();
ORVELLE_EXPORT QString RSyncTmp();
ORVELLE_EXPORT QString DesignerStyleDir();
ORVELLE_EXPORT QString Log();

ORVELLE_EXPORT QString ThemeRoot(const QString& strKind);
ORVELLE_EXPORT QString Theme(const QString& strThemeRoot, int iThemeId);
ORVELLE_EXPORT QString CustomAvatar(unsigned int uiId);
ORVELLE_EXPORT QString PersonalDir();

// Finds a shared resource in the brand copy of the common folder, the common
// folder or the compiled-in resources (in that order) and remembers the
// answer, a miss included, for the life of the process. With bUrlForm a
// compiled-in resource is answered as "qrc:/name".
ORVELLE_EXPORT QString ToCommonRes(const QString& strName, bool bUrlForm = false);

// A path in strFolder named strBase_N.strSuffix that names no existing entry.
ORVELLE_EXPORT QString UniqueFilePath(QString strFolder, QString strBase, QString strSuffix);

} // namespace Pathes

// The resolution caches of ToCommonRes, one per process (the executable and
// every plug-in share them).
ORVELLE_EXPORT extern QHash<QString, QString> g_mapCommonRes;
ORVELLE_EXPORT extern QHash<QString, QString> g_mapCommonResQrc;
