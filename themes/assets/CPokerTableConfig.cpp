/*
 * Loads the table configuration of the current PokerTable theme and keeps the selected background
 * and sub-theme in step with the settings. ReloadConfig drives it all: it resets the members,
 * reads tableconfig.xml, then the preview layout that file names, then the style sheet, and last
 * applies the stored selections. The order matters, since the layout path comes from the first
 * file and the selections are checked against the lists it filled. The setters write each new
 * choice back to the settings with this object as sender, which slot_ReloadConfig uses to ignore
 * the echo.
 */
#include "CPokerTableConfig.h"

#include "CSettings.h"
#include "CThemeContainer.h"
#include "CThemeFileReader.h"
#include "CThemeReloader.h"
#include "CTranslation.h"
#include "GlobalsStyle.h"
#include "Pathes.h"
#include "Singleton.h"
#include "Themes.h"

#include <QDomDocument>
#include <QFileInfo>

KV_DEFINE_SINGLETON(CPokerTableConfig)

namespace {
// An empty path stays empty, so a missing attribute is not mistaken for the theme folder itself.
QString InFolder(const QString& folder, const QString& path)
{
    return path.isEmpty() ? path : folder + QLatin1Char('/') + path;
}

int Number(const QDomElement& element, const char* name)
{
    // A missing or malformed number reads 0.
    return element.attribute(QLatin1String(name)).toInt();
}

QPoint Point(const QDomElement& element)
{
    return QPoint(Number(element, "x"), Number(element, "y"));
}

QSize Size(const QDomElement& element)
{
    return QSize(Number(element, "width"), Number(element, "height"));
}

// Tries the current language, then "en", then gives an empty string; a null record gives an empty
// string too.
template <typename T> QString NameFor(const T* pRecord)
{
    if (!pRecord)
        return QString();
    auto it = pRecord->hshNames.constFind(CTranslation::GetInstance()->GetCurrentLanguageShort());
    if (it != pRecord->hshNames.constEnd())
        return it.value();
    return pRecord->hshNames.value(QStringLiteral("en"));
}

// A negative index means the selected entry, and an index that is still out of range falls back to
// the first. With three entries and 2 selected, -1 gives the third and 7 the first. The pointer
// refers into the list, so it must not be kept across a reload.
template <typename T> const T* Pick(const QList<T>& list, int index, int selected)
{
    if (list.isEmpty())
        return nullptr;
    if (index < 0)
        index = selected;
    if (index < 0 || index >= list.size())
        index = 0;
    return &list.at(index);
}
} // namespace

CPokerTableConfig::CPokerTableConfig() : QObject(nullptr)
{
    connect(Themes::PokerTable(), &CThemeContainer::signal_ThemeChanged, this, &CPokerTableConfig::slot_ReloadConfig);
    connect(CSettings::GetInstance(), &CSettingsBase::signal_SelBackgroundChanged, this,
            &CPokerTableConfig::slot_ReloadConfig);
    connect(CSettings::GetInstance(), &CSettingsBase::signal_SelSubThemeChanged, this,
            &CPokerTableConfig::slot_ReloadConfig);
    connect(CThemeReloader::GetInstance(), &CThemeReloader::signal_ReloadCustomView, this,
            &CPokerTableConfig::slot_ReloadConfig);
    ReloadConfig();
}

// Without the sender check, a choice stored by SetBackground or SetSubTheme would start another
// full reload.
void CPokerTableConfig::slot_ReloadConfig()
{
    // Our own writes of the selections come back through the settings.
    if (CSettings::GetInstance()->m_pSender == this)
        return;
    ReloadConfig();
}

void CPokerTableConfig::Reset()
{
    // With -1 here, the setters called at the end of a reload see a change for whatever index they
    // settle on, so they store and announce it even if the number is the same as before.
    m_iSelBackground = -1;
    m_iSelSubTheme = -1;
    m_lstBackgrounds.clear();
    m_lstSubThemes.clear();
    m_strPreviewLayoutPath.clear();
    m_strPreviewStyleSheet.clear();
    m_bUsePlayerBoxes = false;
    m_SeatSize = QSize(-1, -1);
    m_BoxSize = QSize(-1, -1);
    for (int n = 0; n < MaxPreviewSeats; ++n) {
        for (int k = 0; k < MaxPreviewSeats; ++k) {
            m_SeatPos[n][k] = QPoint(0, 0);
            m_BoxPos[n][k] = QPoint(0, 0);
        }
    }
    m_LogoCenter = QPoint(0, 0);
    // The modes are set by converting an empty value, and that result stands when the theme has no
    // avatardisplaymode element.
    CUserInfo::ConvertAvatarDisplayMode(m_lstAvatarDisplayModes, QString());
    m_hshCartoonAvatarSeats.clear();
}

void CPokerTableConfig::ReloadConfig()
{
    Reset();
    ReadTableConfig();
    // The placeholders keep both lists non-empty after a reload, even when the theme file could
    // not be read, so index 0 exists and the getters have an entry to return.
    if (m_lstBackgrounds.isEmpty()) {
        SBackground background;
        background.hshNames.insert(QStringLiteral("en"), QStringLiteral("-"));
        m_lstBackgrounds.append(background);
    }
    if (m_lstSubThemes.isEmpty()) {
        SSubTheme subTheme;
        subTheme.hshNames.insert(QStringLiteral("en"), QStringLiteral("-"));
        m_lstSubThemes.append(subTheme);
    }
    // Must follow ReadTableConfig, which supplies the layout path and the reset state this step
    // builds on.
    ReadTablePreviewConfig();
    ReadStyleSheet();
    const QString strKey = ThemeKey();
    CSettings* pSettings = CSettings::GetInstance();
    // Needs the filled lists, because the setter checks the stored index against them: a stored 5
    // in a theme with three backgrounds becomes 0, and that 0 is written back.
    SetBackground(pSettings->GetSelBackgroundByKey(strKey));
    SetSubTheme(pSettings->GetSelSubThemeByKey(strKey));
    // Comes last, when both selections are settled. A direct listener of signal_BackgroundChanged
    // runs earlier in a reload, while the selected sub-theme is still -1.
    emit signal_TableConfigChanged();
}

QString CPokerTableConfig::ThemeKey() const
{
    return QString::number(Themes::PokerTable()->GetThemeID());
}

void CPokerTableConfig::ReadTableConfig()
{
    const QString strDir = Themes::PokerTable()->GetThemeDir();
    QDomDocument doc;
    CThemeFileReader reader;
    // On failure the values from Reset stay, and ReloadConfig adds the placeholder entries.
    if (!reader.ReadXml(strDir + QStringLiteral("/tableconfig.xml"), doc))
        return;
    const QDomElement root = doc.documentElement();
    // Entries are appended in document order and the settings store only their position, so
    // reordering them in a theme changes what a stored choice refers to.
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString strTag = child.tagName();
        if (strTag == QLatin1String("subthemes")) {
            for (QDomElement e = child.firstChildElement(QStringLiteral("subtheme")); !e.isNull();
                 e = e.nextSiblingElement(QStringLiteral("subtheme"))) {
                SSubTheme subTheme;
                subTheme.hshNames.insert(QStringLiteral("en"), e.attribute(QStringLiteral("name")));
                subTheme.strElementId = e.attribute(QStringLiteral("elementid"));
                subTheme.strPreview = InFolder(strDir, e.attribute(QStringLiteral("preview")));
                m_lstSubThemes.append(subTheme);
            }
        } else if (strTag == QLatin1String("bgs")) {
            for (QDomElement e = child.firstChildElement(QStringLiteral("bg")); !e.isNull();
                 e = e.nextSiblingElement(QStringLiteral("bg"))) {
                SBackground background;
                background.hshNames.insert(QStringLiteral("en"), e.attribute(QStringLiteral("name")));
                background.strPath = InFolder(strDir, e.attribute(QStringLiteral("path")));
                background.strPreview = InFolder(strDir, e.attribute(QStringLiteral("preview")));
                m_lstBackgrounds.append(background);
            }
        } else if (strTag == QLatin1String("tablepreview")) {
            const QString strPath = child.attribute(QStringLiteral("path"));
            // A ":" path names a compiled-in layout.
            m_strPreviewLayoutPath = strPath.startsWith(QLatin1Char(':')) ? strPath : InFolder(strDir, strPath);
            // Only the exact text "true" turns the boxes on; "1" or "True" leaves them off.
            m_bUsePlayerBoxes = child.attribute(QStringLiteral("useplayerboxes")) == QLatin1String("true");
        } else if (strTag == QLatin1String("avatardisplaymode")) {
            CUserInfo::ConvertAvatarDisplayMode(m_lstAvatarDisplayModes, child.attribute(QStringLiteral("value")));
        } else if (strTag == QLatin1String("cartoonavatarseats")) {
            ReadCartoonAvatarSeats(child.attribute(QStringLiteral("value")));
        }
    }
}

// Groups are separated by "|" and filed under their own length. "1,4|2,5,8" stores seats 0 and 3
// for size 2, and seats 1, 4 and 7 for size 3. A later group of the same length replaces the
// earlier one.
void CPokerTableConfig::ReadCartoonAvatarSeats(const QString& value)
{
    for (const QString& group : value.split(QLatin1Char('|'))) {
        if (group.isEmpty())
            continue;
        const QStringList entries = group.split(QLatin1Char(','));
        // A table size is one byte; a longer group names no table.
        if (entries.size() > 255)
            continue;
        QList<unsigned char> seats;
        for (const QString& entry : entries) {
            bool ok = false;
            const int seat = entry.toInt(&ok, 10);
            // Seats are written from 1 to 11 and stored from 0 to 10. A bad entry ends the loop
            // early and leaves seats shorter than entries.
            if (!ok || seat < 1 || seat > 11)
                break;
            seats << static_cast<unsigned char>(seat - 1);
        }
        // Equal lengths mean every entry was valid, so a group is taken whole or not at all:
        // "1,x,3" stops with one seat against three entries and is dropped.
        if (seats.size() == entries.size())
            m_hshCartoonAvatarSeats.insert(static_cast<unsigned char>(seats.size()), seats);
    }
}

QList<unsigned char> CPokerTableConfig::GetCartoonAvatarSeats(unsigned char seatCount) const
{
    auto it = m_hshCartoonAvatarSeats.constFind(seatCount);
    if (it != m_hshCartoonAvatarSeats.constEnd())
        return it.value();
    // A size the theme doesn't list gets one zero per seat, so the result has seatCount entries in
    // either case.
    QList<unsigned char> zeros;
    for (int i = 0; i < seatCount; ++i)
        zeros << 0;
    return zeros;
}

void CPokerTableConfig::ReadTablePreviewConfig()
{
    // A theme without a usable layout gets the common oval one. The member is overwritten, so
    // GetPreviewLayoutPath reports the file that is actually read.
    if (m_strPreviewLayoutPath.isEmpty() || !QFileInfo::exists(m_strPreviewLayoutPath))
        m_strPreviewLayoutPath = Pathes::ToCommonRes(QStringLiteral("res/config/tableviewoval.xml"), false);
    // If the fallback is missing as well, the sizes stay at (-1, -1) and the positions at (0, 0).
    if (m_strPreviewLayoutPath.isEmpty() || !QFileInfo::exists(m_strPreviewLayoutPath))
        return;
    QDomDocument doc;
    CThemeFileReader reader;
    if (!reader.ReadXml(m_strPreviewLayoutPath, doc))
        return;
    const QDomElement root = doc.documentElement();
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("global")) {
            for (QDomElement e = child.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
                if (e.tagName() == QLatin1String("seatSize"))
                    m_SeatSize = Size(e);
                else if (e.tagName() == QLatin1String("boxSize"))
                    m_BoxSize = Size(e);
                else if (e.tagName() == QLatin1String("logocenter"))
                    m_LogoCenter = Point(e);
            }
        } else if (child.tagName() == QLatin1String("layouts")) {
            ReadPreviewLayouts(child);
        }
    }
}

void CPokerTableConfig::ReadPreviewLayouts(const QDomElement& layouts)
{
    for (QDomElement table = layouts.firstChildElement(QStringLiteral("table")); !table.isNull();
         table = table.nextSiblingElement(QStringLiteral("table"))) {
        const int seatCount = Number(table, "seatcount");
        // Sizes and ids outside the tables' 10 x 10 places have no slot.
        if (seatCount < 1 || seatCount > MaxPreviewSeats)
            continue;
        for (QDomElement player = table.firstChildElement(QStringLiteral("player")); !player.isNull();
             player = player.nextSiblingElement(QStringLiteral("player"))) {
            const int id = Number(player, "id");
            if (id < 1 || id > MaxPreviewSeats)
                continue;
            for (QDomElement e = player.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
                // File numbers start at 1 and the arrays at 0: seatcount 6 with player id 3 fills
                // [5][2].
                if (e.tagName() == QLatin1String("seatpos"))
                    m_SeatPos[seatCount - 1][id - 1] = Point(e);
                else if (e.tagName() == QLatin1String("boxpos"))
                    m_BoxPos[seatCount - 1][id - 1] = Point(e);
            }
        }
    }
}

void CPokerTableConfig::ReadStyleSheet()
{
    QString strCss;
    // A failed read leaves the empty sheet from Reset, so the previous theme's style does not
    // linger.
    if (Globals::GetCssContents(Themes::PokerTable()->GetThemeDir() + QStringLiteral("/css/previewwidget.css"), strCss))
        m_strPreviewStyleSheet = strCss;
}

QPoint CPokerTableConfig::GetSeatPos(int seatCount, int seatId) const
{
    // The id is checked against the array bound, not against seatCount: seat 9 of a 6-seat table
    // reads its slot, which holds (0, 0) unless the layout file filled it.
    if (seatCount < 1 || seatCount > MaxPreviewSeats || seatId < 1 || seatId > MaxPreviewSeats)
        return QPoint(0, 0);
    return m_SeatPos[seatCount - 1][seatId - 1];
}

QPoint CPokerTableConfig::GetBoxPos(int seatCount, int seatId) const
{
    if (seatCount < 1 || seatCount > MaxPreviewSeats || seatId < 1 || seatId > MaxPreviewSeats)
        return QPoint(0, 0);
    return m_BoxPos[seatCount - 1][seatId - 1];
}

const CPokerTableConfig::SBackground* CPokerTableConfig::GetBackground(int index) const
{
    return Pick(m_lstBackgrounds, index, m_iSelBackground);
}

QString CPokerTableConfig::GetBackgroundName(int index) const
{
    return NameFor(GetBackground(index));
}

const CPokerTableConfig::SSubTheme* CPokerTableConfig::GetSubTheme(int index) const
{
    return Pick(m_lstSubThemes, index, m_iSelSubTheme);
}

QString CPokerTableConfig::GetSubThemeName(int index) const
{
    return NameFor(GetSubTheme(index));
}

void CPokerTableConfig::SetBackground(int index)
{
    if (index < 0 || index >= m_lstBackgrounds.size())
        index = 0;
    // Stops a repeated choice before it is written or announced.
    if (index == m_iSelBackground)
        return;
    // Set before the write and the signal, so whoever reacts to either already reads the new
    // selection.
    m_iSelBackground = index;
    CSettings::GetInstance()->SetSelBackgroundByKey(ThemeKey(), index, this, true);
    emit signal_BackgroundChanged();
}

void CPokerTableConfig::SetSubTheme(int index)
{
    // Same rules as for backgrounds: an index out of range selects the first entry, and an
    // unchanged one does nothing.
    if (index < 0 || index >= m_lstSubThemes.size())
        index = 0;
    if (index == m_iSelSubTheme)
        return;
    m_iSelSubTheme = index;
    CSettings::GetInstance()->SetSelSubThemeByKey(ThemeKey(), index, this, true);
    emit signal_SubThemeChanged();
}

void CPokerTableConfig::NextBackground()
{
    const int next = m_iSelBackground + 1;
    // Wraps at the end: with three backgrounds, 2 leads to 3 and so back to 0. With a single one
    // the result is the current index, and SetBackground returns without a signal.
    SetBackground(next >= m_lstBackgrounds.size() ? 0 : next);
}

void CPokerTableConfig::NextSubTheme()
{
    const int next = m_iSelSubTheme + 1;
    SetSubTheme(next >= m_lstSubThemes.size() ? 0 : next);
}
