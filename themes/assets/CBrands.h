/*
 * Declares a singleton catalogue that pairs a table of logo files with a pixmap cache of its own;
 * the getters taking a key serve any logo, while the named ones supply key and theme themselves.
 */
#pragma once

#include "lumeth_global.h"

#include <QHash>
#include <QPixmap>
#include <QSharedPointer>
#include <QString>

#include <memory>

class CPixmapCache;

// The room's logos from the brand folder's brand.xml, read once when the
// catalogue is made; each logo per theme ID, theme 0 standing for the rest.
class LUMETH_EXPORT CBrands
{
public:
    struct SLogoData
    {
        QString strPath;
        double dFactor = 1.0;
    };

    static CBrands* GetInstance();
    static bool IsExisting();
    static void DestroyInstance();

    ~CBrands();
    CBrands(const CBrands&) = delete;
    CBrands& operator=(const CBrands&) = delete;

    // Rebuilds cache and table from scratch; false means the file was unreadable, had the wrong
    // root or version, or held a foreign element.
    bool ReadBrands();

    QPixmap GetId(const QString& key, unsigned short themeId, double fx, double fy);
    QString GetPath(const QString& key, unsigned short themeId) const;

    QPixmap GetLogoTablePreview(double fx, double fy);
    QPixmap GetLogoTableConnect(double fx, double fy);
    QPixmap GetLogoLobby(double fx, double fy);
    QPixmap GetLogoTournamentLobby(double fx, double fy);
    QPixmap GetLogoUpdater(double fx, double fy);
    QPixmap GetLogoTableBig(double fx, double fy);
    QPixmap GetLogoTableSmall(double fx, double fy);
    QPixmap GetLogoTableTopBig(double fx, double fy);
    QPixmap GetLogoTableTopSmall(double fx, double fy);

private:
    CBrands();

    const SLogoData* Find(const QString& key, unsigned short themeId) const;

    std::unique_ptr<CPixmapCache> m_pPixmapCache;
    // Outer key is the logo key, inner key the theme ID, where 0 is the fallback entry.
    QHash<QString, QHash<quint32, SLogoData>> m_hshLogos;
};
