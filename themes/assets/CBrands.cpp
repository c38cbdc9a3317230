/*
 * Loads brand.xml into a two-level table, logo key first and theme ID second, and serves the logos
 * as scaled pixmaps or file paths. The constructor fills the table through ReadBrands, and lookups
 * go through Find, which falls back from the asked theme to theme 0. The GetLogo methods fix the
 * key, take the theme ID from the general or the poker table theme and leave the rest to GetId. If
 * the file cannot be read the table is empty, and lookups give null pixmaps and empty paths.
 */
#include "CBrands.h"

#include "CPixmapCache.h"
#include "CThemeContainer.h"
#include "CThemeFileReader.h"
#include "Pathes.h"
#include "Singleton.h"
#include "Themes.h"

#include <QDomDocument>
#include <QFileInfo>
#include <QStringList>

namespace {
unsigned short ThemeId(CThemeContainer* pKind)
{
    return static_cast<unsigned short>(pKind->GetThemeID());
}
} // namespace

KV_DEFINE_SINGLETON_DELETE_NOW(CBrands)

CBrands::CBrands()
{
    ReadBrands();
}

// Defaulted here because the header only forward-declares CPixmapCache, and unique_ptr needs the
// complete type to delete it.
CBrands::~CBrands() = default;

bool CBrands::ReadBrands()
{
    // Cache and table are emptied before the file is opened, so a failed reread keeps no logos
    // from the previous one.
    m_pPixmapCache.reset(new CPixmapCache);
    m_hshLogos.clear();

    const QString strFolder = Pathes::Brand();
    QDomDocument doc;
    CThemeFileReader reader;
    if (!reader.ReadXml(strFolder + QStringLiteral("/brand.xml"), doc, true))
        return false;
    const QDomElement root = doc.documentElement();
    if (root.tagName() != QLatin1String("branddata") || !root.hasAttribute(QStringLiteral("version")) ||
        root.attribute(QStringLiteral("version")) != QLatin1String("1.0"))
        return false;

    for (QDomElement logo = root.firstChildElement(); !logo.isNull(); logo = logo.nextSiblingElement()) {
        // A foreign element ends the read with false, yet the logos stored before it stay. A logo
        // lacking its key, src or file is merely skipped.
        if (logo.tagName() != QLatin1String("logo"))
            return false;
        const QString strKey = logo.attribute(QStringLiteral("key"));
        const QString strSrc = logo.attribute(QStringLiteral("src"));
        if (strKey.isEmpty() || strSrc.isEmpty())
            continue;
        SLogoData data;
        data.strPath = strFolder + QLatin1Char('/') + strSrc;
        if (!CThemeFileReader::IsRegularFile(data.strPath))
            continue;
        bool ok = false;
        const double factor = logo.attribute(QStringLiteral("factor")).toDouble(&ok);
        data.dFactor = ok ? factor : 1.0;

        QList<quint32> ids;
        const QString strThemes = logo.attribute(QStringLiteral("themes"));
        if (strThemes.isEmpty()) {
            ids << 0;
        } else {
            for (const QString& piece : strThemes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const quint64 id = piece.toULongLong(&ok, 10);
                // The modulo keeps IDs within the unsigned short used by lookups, so "65537" is
                // stored under 1. Pieces that are not numbers are dropped: "3,x,,7" gives 3 and 7.
                if (ok)
                    ids << static_cast<quint32>(id % 65536);
            }
        }
        QHash<quint32, SLogoData>& byTheme = m_hshLogos[strKey];
        // A later logo with the same key and theme replaces the earlier one.
        for (quint32 id : qAsConst(ids))
            byTheme.insert(id, data);
    }
    return true;
}

// The result points into m_hshLogos, so it must not be held across a ReadBrands call.
const CBrands::SLogoData* CBrands::Find(const QString& key, unsigned short themeId) const
{
    auto itKey = m_hshLogos.constFind(key);
    if (itKey == m_hshLogos.constEnd())
        return nullptr;
    auto it = itKey->constFind(themeId);
    // With entries for themes 0 and 5, theme 5 gets its own logo and theme 7 gets that of 0.
    if (it == itKey->constEnd())
        it = itKey->constFind(0);
    return it == itKey->constEnd() ? nullptr : &it.value();
}

QPixmap CBrands::GetId(const QString& key, unsigned short themeId, double fx, double fy)
{
    const SLogoData* pLogo = Find(key, themeId);
    QPixmap pixmap;
    // The logo's factor multiplies the caller's scale: fx 1.5 with factor 0.5 requests 0.75.
    if (!pLogo || !m_pPixmapCache ||
        !m_pPixmapCache->GetPixmap(pixmap, pLogo->strPath, QSize(), fx * pLogo->dFactor, fy * pLogo->dFactor))
        return QPixmap();
    return pixmap;
}

QString CBrands::GetPath(const QString& key, unsigned short themeId) const
{
    const SLogoData* pLogo = Find(key, themeId);
    return pLogo ? pLogo->strPath : QString();
}

QPixmap CBrands::GetLogoTablePreview(double fx, double fy)
{
    return GetId(QStringLiteral("tablepreview"), ThemeId(Themes::General()), fx, fy);
}
QPixmap CBrands::GetLogoTableConnect(double fx, double fy)
{
    return GetId(QStringLiteral("tableconnect"), ThemeId(Themes::General()), fx, fy);
}
QPixmap CBrands::GetLogoLobby(double fx, double fy)
{
    return GetId(QStringLiteral("lobby"), ThemeId(Themes::General()), fx, fy);
}
QPixmap CBrands::GetLogoTournamentLobby(double fx, double fy)
{
    return GetId(QStringLiteral("trnlobby"), ThemeId(Themes::General()), fx, fy);
}
QPixmap CBrands::GetLogoUpdater(double fx, double fy)
{
    return GetId(QStringLiteral("updater"), ThemeId(Themes::General()), fx, fy);
}
QPixmap CBrands::GetLogoTableBig(double fx, double fy)
{
    return GetId(QStringLiteral("tablebig"), ThemeId(Themes::PokerTable()), fx, fy);
}
QPixmap CBrands::GetLogoTableSmall(double fx, double fy)
{
    return GetId(QStringLiteral("tablesmall"), ThemeId(Themes::PokerTable()), fx, fy);
}
QPixmap CBrands::GetLogoTableTopBig(double fx, double fy)
{
    return GetId(QStringLiteral("tabletopbig"), ThemeId(Themes::PokerTable()), fx, fy);
}
QPixmap CBrands::GetLogoTableTopSmall(double fx, double fy)
{
    return GetId(QStringLiteral("tabletopsmall"), ThemeId(Themes::PokerTable()), fx, fy);
}
