/*
 * Answers QML's image requests by id: an avatar id is split for its number, the picture is fetched
 * and brought to the wanted size, and the theme's mask is laid over it last. An unusable id or an
 * unreadable custom picture gives a null pixmap with the size left unwritten, while a missing mask
 * only leaves the picture unmasked.
 */
#include "CQMLImageProvider.h"

#include "CBrands.h"
#include "CCartoonAvatars.h"
#include "CPixmapCache.h"
#include "CThemeContainer.h"
#include "Pathes.h"
#include "Themes.h"

#include <QBitmap>
#include <QFileInfo>
#include <QImage>

namespace {
const QLatin1String CartoonPrefix("cartoonavatar");
const QLatin1String CustomPrefix("customavatar");
// The picture's own folder below the general theme's; masks are optional.
const QLatin1String MaskFolder("/qml/pics/lobby/userarea/");
} // namespace

const char* const CQMLImageProvider::ProviderName = "PokerLobbyImageProvider";

CQMLImageProvider::CQMLImageProvider() : QQuickImageProvider(QQuickImageProvider::Pixmap) {}

QPixmap CQMLImageProvider::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize)
{
    if (id.startsWith(CartoonPrefix) || id.startsWith(CustomPrefix))
        return Avatar(id, size, requestedSize);
    if (id == QLatin1String("lobbylogo")) {
        CBrands* pBrands = CBrands::GetInstance();
        QPixmap logo = pBrands ? pBrands->GetLogoLobby(1.0, 1.0) : QPixmap();
        // Taken from the pixmap itself, as the requested size plays no part for the logo.
        if (size)
            *size = logo.size();
        return logo;
    }
    return QPixmap();
}

QPixmap CQMLImageProvider::Avatar(const QString& id, QSize* size, const QSize& requestedSize)
{
    // The number stands between the first two underscores: in "cartoonavatar_12_x" they are at 13
    // and 16, so two characters from 14 are read. Without the second underscore the id is refused.
    const int first = id.indexOf(QLatin1Char('_'));
    if (first < 0)
        return QPixmap();
    const int second = id.indexOf(QLatin1Char('_'), first + 1);
    if (second < 0)
        return QPixmap();
    bool ok = false;
    const uint number = id.midRef(first + 1, second - first - 1).toUInt(&ok, 10);
    if (!ok)
        return QPixmap();

    // Each side falls back on its own: -1 x 40 becomes 70 x 40, while a side of 0 is kept.
    QSize target = requestedSize;
    if (target.width() < 0)
        target.setWidth(DefaultSide);
    if (target.height() < 0)
        target.setHeight(DefaultSide);

    QPixmap picture;
    QString maskName;
    if (id.startsWith(CartoonPrefix)) {
        CCartoonAvatars* pAvatars = CCartoonAvatars::GetInstance();
        // Checked before the cast to 16 bits, where 65536 would wrap to avatar 0.
        if (number > 0xFFFF || !pAvatars)
            return QPixmap();
        picture = pAvatars->GetPreview(static_cast<quint16>(number), target);
        maskName = QStringLiteral("cartoonavatarmask.png");
    } else {
        const QString path = Pathes::CustomAvatar(number);
        if (path.isEmpty() || !QFileInfo::exists(path))
            return QPixmap();
        // A fetched picture is outside input: read with the theme pictures'
        // limits, never decoded past them.
        QImage image;
        if (!CPixmapCache::ReadPicture(path, image))
            return QPixmap();
        picture = QPixmap::fromImage(image).scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        maskName = QStringLiteral("customavatarmask.png");
    }
    ApplyMask(picture, maskName, target);
    if (size)
        *size = target;
    return picture;
}

void CQMLImageProvider::ApplyMask(QPixmap& picture, const QString& maskName, const QSize& target)
{
    CThemeContainer* pGeneral = Themes::General();
    if (picture.isNull() || !pGeneral)
        return;
    const QString maskPath = pGeneral->GetThemeDir() + MaskFolder + maskName;
    if (!QFileInfo::exists(maskPath))
        return;
    QImage mask;
    if (!CPixmapCache::ReadPicture(maskPath, mask))
        return;
    // setMask() needs a mask of the pixmap's own size, hence the same target the picture was made
    // for.
    picture.setMask(QPixmap::fromImage(mask).scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation).mask());
}
