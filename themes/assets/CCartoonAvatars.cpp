/*
 * Reads the avatar list and the animation table from the theme's XML and answers lookups by avatar
 * ID, seat and animation key. ReadConfig drops the old catalogue, collects avatars and animations,
 * then lets SeatAnimations find out which frame files exist for each seat; it runs at construction
 * and again whenever the theme container signals a change. The lookups share Avatar(), which maps
 * an ID onto the list. Pointers and references into that list must not be kept past the next
 * ReadConfig or CleanUp.
 */
#include "CCartoonAvatars.h"

#include "CPixmapCache.h"
#include "CThemeContainer.h"
#include "CThemeFileReader.h"
#include "CTranslation.h"
#include "Singleton.h"
#include "Themes.h"

#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

#include <limits>

KV_DEFINE_SINGLETON(CCartoonAvatars)

namespace {
// GetAvatarPath returns a reference, so its empty answer needs a string that outlives the call.
const QString& EmptyText()
{
    static const QString s_strEmpty;
    return s_strEmpty;
}

// A seat past the last index falls back to seat 0, which keeps the array access in range: 10 stays
// 10, 11 becomes 0.
unsigned char SeatIndex(unsigned char seat)
{
    return seat < CCartoonAvatars::SeatCount ? seat : 0;
}

// Pieces that are negative or no whole number are dropped; order and repeats are kept, so
// "3,x,3,-1,4" gives 3, 3, 4.
QList<int> ParseFrames(const QString& text, const QString& key)
{
    QList<int> frames;
    for (const QStringRef& piece : text.splitRef(QLatin1Char(','))) {
        bool ok = false;
        const int frame = piece.toInt(&ok, 10);
        if (!ok || frame < 0)
            continue;
        // Tested before the append and only for usable frames: a list of exactly 256 passes
        // without a warning, the 257th ends the reading.
        if (frames.size() == CCartoonAvatars::MaxAnimationFrames) {
            qWarning().noquote() << "cartoon avatars: animation" << key << "cut to"
                                 << CCartoonAvatars::MaxAnimationFrames << "frames";
            break;
        }
        frames << frame;
    }
    return frames;
}

} // namespace

// Answers for the file system, asked once per path however many avatars,
// seats and frames name it.
class CCartoonAvatars::CPathChecks
{
public:
    bool IsDir(const QString& path) { return Ask(m_hDirs, path, true); }
    bool IsFile(const QString& path) { return Ask(m_hFiles, path, false); }

private:
    // Negative answers are remembered too, so a missing file also costs one query. ReadConfig
    // makes a new object for each read, so no answer outlives it.
    static bool Ask(QHash<QString, bool>& cache, const QString& path, bool dir)
    {
        auto it = cache.constFind(path);
        if (it != cache.constEnd())
            return it.value();
        const bool answer = dir ? QFileInfo(path).isDir() : CThemeFileReader::IsRegularFile(path);
        cache.insert(path, answer);
        return answer;
    }

    // Kept apart because one path can be asked about both as a folder and as a file, with
    // different answers.
    QHash<QString, bool> m_hDirs;
    QHash<QString, bool> m_hFiles;
};

CCartoonAvatars::CCartoonAvatars() : QObject(nullptr)
{
    connect(Themes::CartoonAvatars(), &CThemeContainer::signal_ThemeChanged, this, &CCartoonAvatars::slot_ThemeChanged);
    ReadConfig();
}

CCartoonAvatars::~CCartoonAvatars()
{
    CleanUp();
}

void CCartoonAvatars::slot_ThemeChanged()
{
    ReadConfig();
}

// The seats hold raw pointers, so the animations are deleted before the list is cleared.
// Afterwards there is no picture cache until ReadConfig makes one, which is why GetPreview tests
// for it.
void CCartoonAvatars::CleanUp()
{
    m_pPixmapCache.reset();
    for (SAvatar& avatar : m_lstAvatars) {
        for (SAvatarSeat& seat : avatar.seats) {
            qDeleteAll(seat.hshAnimations);
            seat.hshAnimations.clear();
        }
    }
    m_lstAvatars.clear();
}

void CCartoonAvatars::ReadConfig()
{
    // The old catalogue goes first: if the XML cannot be read, lookups give empty texts and null
    // pointers, not the previous theme's data.
    CleanUp();
    m_pPixmapCache.reset(new CPixmapCache);

    const QString strDir = Themes::CartoonAvatars()->GetThemeDir();
    QDomDocument doc;
    CThemeFileReader reader;
    if (!reader.ReadXml(strDir + QStringLiteral("/cartoonavatarsconfig.xml"), doc, true))
        return;

    // Avatar and animation elements may come in any order, so animations are gathered here and
    // joined to the seats after the loop.
    QHash<QString, SAvatarAnimationConfig> animations;
    const QDomElement root = doc.documentElement();
    bool bAvatarsCut = false;
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("avatar")) {
            if (m_lstAvatars.size() == MaxAvatars) {
                if (!bAvatarsCut)
                    qWarning() << "cartoon avatars: more than" << MaxAvatars << "avatars; the rest left out";
                bAvatarsCut = true;
                // The loop goes on past surplus avatars because an animations element may still
                // follow them.
                continue;
            }
            SAvatar avatar;
            avatar.hshNames.insert(QStringLiteral("en"), child.attribute(QStringLiteral("name")));
            const QString strPath = child.attribute(QStringLiteral("path"));
            if (!strPath.isEmpty()) {
                const QString strFull = strDir + QLatin1Char('/') + strPath;
                // replace() changes the string it is called on, hence the copy. File names count
                // seats from 1: "a%SEAT%.png" gives "a1.png" for seat 0 and "a11.png" for seat 10.
                for (int seat = 0; seat < SeatCount; ++seat)
                    avatar.seats[seat].strPath = QString(strFull).replace(QLatin1String("%SEAT%"),
                                                                            QString::number(seat + 1));
            }
            const QString strPreview = child.attribute(QStringLiteral("preview"));
            avatar.strPreview = strPreview.isEmpty() ? avatar.seats[0].strPath : strDir + QLatin1Char('/') + strPreview;
            // Appended even without a path, so an ID stays the position among the avatar elements.
            // The seats own no animations yet, so this copy duplicates no owning pointer.
            m_lstAvatars.append(avatar);
        } else if (child.tagName() == QLatin1String("animations")) {
            for (QDomElement anim = child.firstChildElement(QStringLiteral("animation")); !anim.isNull();
                 anim = anim.nextSiblingElement(QStringLiteral("animation"))) {
                SAvatarAnimationConfig config;
                const QString strKey = anim.attribute(QStringLiteral("key"));
                bool ok = false;
                config.iDuration = anim.attribute(QStringLiteral("duration")).toInt(&ok, 10);
                config.lstFrames = ParseFrames(anim.attribute(QStringLiteral("frames")), strKey);
                config.strPath = anim.attribute(QStringLiteral("path"));
                if (strKey.isEmpty() || !ok || config.iDuration <= 0 || config.lstFrames.isEmpty())
                    continue;
                // A full table still accepts a key it already holds, since that does not make it
                // grow. The last usable entry for a key wins.
                if (!animations.contains(strKey) && animations.size() == MaxAnimations) {
                    qWarning() << "cartoon avatars: more than" << MaxAnimations << "animations; the rest left out";
                    continue;
                }
                animations.insert(strKey, config);
            }
        }
    }

    if (!animations.isEmpty()) {
        CPathChecks checks;
        // Seats of avatars that share a path share its frames: worked out
        // once per path, copied (the texts are shared, not duplicated).
        QHash<QString, QHash<QString, SAvatarAnimation>> byPath;
        for (SAvatar& avatar : m_lstAvatars) {
            for (SAvatarSeat& seat : avatar.seats) {
                auto known = byPath.constFind(seat.strPath);
                if (known == byPath.constEnd())
                    known = byPath.insert(seat.strPath, SeatAnimations(seat.strPath, animations, checks));
                // Each seat gets its own heap copy because CleanUp deletes seat by seat; a pointer
                // shared between seats would be deleted twice.
                for (auto it = known->constBegin(); it != known->constEnd(); ++it)
                    seat.hshAnimations.insert(it.key(), new SAvatarAnimation(it.value()));
            }
        }
    }
    emit signal_ThemeChanged();
}

// Frame files are sought relative to the seat picture without its extension. For "t/a1.png" and
// the animation path "w%FRAME%.png" the pattern is "t/a1/w%FRAME%.png" if "t/a1" is a folder,
// otherwise "t/a1w%FRAME%.png".
QHash<QString, CCartoonAvatars::SAvatarAnimation>
CCartoonAvatars::SeatAnimations(const QString& seatPath, const QHash<QString, SAvatarAnimationConfig>& animations,
                                CPathChecks& checks)
{
    QHash<QString, SAvatarAnimation> result;
    const int dot = seatPath.lastIndexOf(QLatin1Char('.'));
    QString strFolder = dot < 0 ? seatPath : seatPath.left(dot);
    if (!strFolder.isEmpty() && checks.IsDir(strFolder))
        strFolder += QLatin1Char('/');
    for (auto it = animations.constBegin(); it != animations.constEnd(); ++it) {
        const QString strPattern = strFolder + it.value().strPath;
        const int slash = strPattern.lastIndexOf(QLatin1Char('/'));
        // One folder check saves a file check per frame when the folder is missing. It runs before
        // %FRAME% is replaced, so a placeholder in the folder part is looked up literally.
        if (slash < 0 || !checks.IsDir(strPattern.left(slash + 1)))
            continue;
        // A frame named again (a pause, a loop) reuses the text made for it.
        QHash<int, QString> made;
        QStringList frames;
        for (int frame : it.value().lstFrames) {
            auto found = made.constFind(frame);
            if (found == made.constEnd()) {
                QString strFrame = QString(strPattern).replace(QLatin1String("%FRAME%"), QString::number(frame));
                // An empty text marks a missing file, which is then left out at every mention:
                // frames 1,2,3 without a file for 2 give two paths.
                if (!checks.IsFile(strFrame))
                    strFrame.clear();
                found = made.insert(frame, strFrame);
            }
            if (!found->isEmpty())
                frames << found.value();
        }
        // An animation without files is not stored, so one that is found has at least one frame.
        if (frames.isEmpty())
            continue;
        SAvatarAnimation animation;
        animation.iDuration = it.value().iDuration;
        animation.lstFrames = frames;
        result.insert(it.key(), animation);
    }
    return result;
}

// IDs wrap around the list: with 20 avatars, ID 45 is avatar 5. The empty list is handled first,
// as the modulo would divide by zero.
const CCartoonAvatars::SAvatar* CCartoonAvatars::Avatar(unsigned short id) const
{
    if (m_lstAvatars.isEmpty())
        return nullptr;
    return &m_lstAvatars.at(id % m_lstAvatars.size());
}

const QString& CCartoonAvatars::GetAvatarPath(unsigned short id, unsigned char seat) const
{
    const SAvatar* pAvatar = Avatar(id);
    return pAvatar ? pAvatar->seats[SeatIndex(seat)].strPath : EmptyText();
}

const CCartoonAvatars::SAvatarSeat* CCartoonAvatars::GetAvatarSeatConfig(unsigned short id, unsigned char seat) const
{
    const SAvatar* pAvatar = Avatar(id);
    return pAvatar ? &pAvatar->seats[SeatIndex(seat)] : nullptr;
}

// ID 0 gets no animation, though its other lookups work. An unknown key gives null, the hash's
// default for a pointer.
const CCartoonAvatars::SAvatarAnimation* CCartoonAvatars::GetAvatarAnimation(unsigned short id, const QString& key,
                                                                             unsigned char seat) const
{
    const SAvatar* pAvatar = id == 0 ? nullptr : Avatar(id);
    return pAvatar ? pAvatar->seats[SeatIndex(seat)].hshAnimations.value(key) : nullptr;
}

QString CCartoonAvatars::GetAvatarPreview(unsigned short id) const
{
    const SAvatar* pAvatar = Avatar(id);
    return pAvatar ? pAvatar->strPreview : QString();
}

const CCartoonAvatars::SAvatar* CCartoonAvatars::GetAvatarConfig(unsigned short id) const
{
    return Avatar(id);
}

// ReadConfig stores names under "en" only, so any other current language ends at the fallback
// below.
QString CCartoonAvatars::GetAvatarName(unsigned short id) const
{
    const SAvatar* pAvatar = Avatar(id);
    if (!pAvatar)
        return QString();
    const QString strLanguage = CTranslation::GetInstance()->GetCurrentLanguageShort();
    auto it = pAvatar->hshNames.constFind(strLanguage);
    if (it != pAvatar->hshNames.constEnd())
        return it.value();
    return pAvatar->hshNames.value(QStringLiteral("en"));
}

namespace {
// Avatars past the 16-bit IDs cannot be picked: stepping stays below them.
int NameableAvatars(int count)
{
    return qMin(count, int(std::numeric_limits<unsigned short>::max()) + 1);
}
} // namespace

// The last ID and anything past it go to 0: with 5 avatars, 3 gives 4 and 4 gives 0.
unsigned short CCartoonAvatars::GetNextAvatarID(unsigned short id) const
{
    const int count = NameableAvatars(m_lstAvatars.size());
    return count > 1 && id < count - 1 ? static_cast<unsigned short>(id + 1) : 0;
}

// Only 0 wraps, to the last avatar. An ID past the list is just lowered by one: with 5 avatars, 7
// gives 6, which Avatar() resolves to 1.
unsigned short CCartoonAvatars::GetPrevAvatarID(unsigned short id) const
{
    const int count = NameableAvatars(m_lstAvatars.size());
    if (count < 2)
        return 0;
    return id == 0 ? static_cast<unsigned short>(count - 1) : static_cast<unsigned short>(id - 1);
}

QPixmap CCartoonAvatars::GetPreview(unsigned short id, QSize size)
{
    const QString strPreview = GetAvatarPreview(id);
    QPixmap pixmap;
    if (strPreview.isEmpty() || !m_pPixmapCache || !m_pPixmapCache->GetPixmap(pixmap, strPreview, size, 1.0, 1.0))
        return QPixmap();
    return pixmap;
}
