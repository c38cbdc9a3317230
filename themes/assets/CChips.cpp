/*
 * Turns amounts of money into chips and paints them as pixmaps. slot_ThemeChanged loads the chip
 * kinds, sorted by value, and the sizes and limits, replacing unusable numbers with 0; the
 * painting methods treat such zeros as nothing to draw. GetPlayerBet and GetPot both split amounts
 * with GetChips, fix the geometry in whole pixels with Scaled, get a pixmap from Canvas and paint
 * chip by chip with DrawChip. When there is nothing to paint they return a null pixmap and leave
 * the caller's rectangle untouched.
 */
#include "CChips.h"

#include "CPixmapCache.h"
#include "CThemeContainer.h"
#include "CThemeContainerElement.h"
#include "CThemeFileReader.h"
#include "Singleton.h"
#include "Themes.h"

#include <QDebug>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>

KV_DEFINE_SINGLETON(CChips)

const unsigned char CChips::ucPotStackChipCount[CChips::MaxPotChips + 1][CChips::PotPlaces] = {
    {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {3, 0, 0, 0, 0}, {4, 0, 0, 0, 0}, {5, 0, 0, 0, 0},
    {6, 0, 0, 0, 0}, {7, 0, 0, 0, 0}, {8, 0, 0, 0, 0}, {5, 2, 2, 0, 0}, {4, 3, 3, 0, 0}, {5, 3, 3, 0, 0},
    {6, 3, 3, 0, 0}, {5, 4, 4, 0, 0}, {6, 4, 4, 0, 0}, {7, 4, 4, 0, 0}, {8, 4, 4, 0, 0}, {5, 4, 4, 2, 2},
    {6, 4, 4, 2, 2}, {5, 4, 4, 3, 3}, {6, 4, 4, 3, 3}, {7, 4, 4, 3, 3}, {6, 5, 5, 3, 3}, {7, 5, 5, 3, 3},
    {8, 5, 5, 3, 3}, {7, 6, 6, 3, 3}, {8, 5, 5, 4, 4}, {7, 6, 6, 4, 4}, {8, 6, 6, 4, 4}, {7, 6, 6, 5, 5},
    {8, 6, 6, 5, 5}};

namespace {
// A missing, garbled, negative or too large number reads as 0, so callers need no separate error
// path.
quint32 ReadUnsigned(CThemeContainer* pTheme, const char* key)
{
    bool ok = false;
    const quint32 value = pTheme->GetConfig(QLatin1String(key)).toUInt(&ok, 10);
    return ok ? value : 0;
}

qint32 ReadSigned(CThemeContainer* pTheme, const char* key)
{
    bool ok = false;
    const qint32 value = pTheme->GetConfig(QLatin1String(key)).toInt(&ok, 10);
    return ok ? value : 0;
}

// Too large a side is refused, not clamped: 512 stays 512, 513 becomes 0, and with a side of 0 no
// bet or pot is painted.
quint32 CapSide(quint32 value, const char* key)
{
    if (value <= CChips::MaxChipSide)
        return value;
    qWarning().nospace() << "chip theme: " << key << " " << value << " refused, past " << CChips::MaxChipSide;
    return 0;
}

// Spacings may be negative, which makes neighbours overlap, so the limit holds both ways: -512 to
// 512 pass, anything else becomes 0.
qint32 CapSpace(qint32 value, const char* key)
{
    const qint32 cap = qint32(CChips::MaxChipSide);
    if (value >= -cap && value <= cap)
        return value;
    qWarning().nospace() << "chip theme: " << key << " " << value << " refused, past " << cap;
    return 0;
}

int Floor(double value)
{
    // Theme numbers times scene factors; a result past int is no picture.
    const double floored = std::floor(value);
    // Converting a double outside the range of int is undefined in C++, so infinities, NaN and
    // huge values are caught before the cast.
    if (!std::isfinite(floored) || floored > 1e9 || floored < -1e9)
        return 0;
    return static_cast<int>(floored);
}

// A transparent pixmap of the given size for the caller to paint, with the
// drawn area in `rect`. Sizes come from theme numbers: a pixmap past the
// picture cache's limits is refused (null, `rect` untouched), not allocated.
QPixmap Canvas(qint64 width, qint64 height, QRect& rect)
{
    // The sides are tested before their product, and in 64 bits, so oversized numbers are refused
    // before the narrowing casts below.
    if (width <= 0 || height <= 0 || width > CPixmapCache::MaxScaledSide || height > CPixmapCache::MaxScaledSide ||
        width * height > CPixmapCache::MaxScaledPixels)
        return QPixmap();
    // The corners of a QRect are inclusive: a width of 40 ends at x 39.
    rect = QRect(QPoint(0, 0), QPoint(int(width) - 1, int(height) - 1));
    QPixmap pixmap(static_cast<int>(width), static_cast<int>(height));
    // A new QPixmap has undefined contents; without the fill, the gaps between stacks would show
    // them.
    pixmap.fill(QColor(0, 0, 0, 0));
    return pixmap;
}
} // namespace

CChips::CChips() : QObject(nullptr)
{
    connect(Themes::Chips(), &CThemeContainer::signal_ThemeChanged, this, &CChips::slot_ThemeChanged);
    slot_ThemeChanged();
}

void CChips::slot_ThemeChanged()
{
    CThemeContainer* pTheme = Themes::Chips();
    m_lstChips.clear();
    // Gaps in the numbering are allowed: an incomplete or unusable kind is skipped and the next
    // number is still tried.
    for (int n = 0; n < MaxChipKinds; ++n) {
        const QString strStem = QStringLiteral("chip") + QString::number(n);
        const QString strPath = pTheme->GetConfig(strStem + QStringLiteral("_path"));
        const QString strValue = pTheme->GetConfig(strStem + QStringLiteral("_value"));
        if (strPath.isEmpty() || strValue.isEmpty() || !CThemeFileReader::IsRegularFile(strPath))
            continue;
        bool ok = false;
        const quint32 value = strValue.toUInt(&ok, 10);
        // A value of 0 must not enter the list: GetChips subtracts chip values in a loop that
        // would never use up the amount.
        if (!ok || value == 0)
            continue;
        // Keeps the list ascending and each value unique, as GetChips relies on the order. Kinds
        // worth 100, 25 and 100 give 25, 100, the latter with the picture of the third.
        auto it = std::lower_bound(m_lstChips.begin(), m_lstChips.end(), value,
                                   [](const Chips& chip, quint32 v) { return chip.uiValue < v; });
        if (it != m_lstChips.end() && it->uiValue == value) {
            it->strPath = strPath;
            continue;
        }
        Chips chip;
        chip.strPath = strPath;
        chip.uiValue = value;
        m_lstChips.insert(it, chip);
    }
    m_uiChipWidth = CapSide(ReadUnsigned(pTheme, "chip_width"), "chip_width");
    m_uiChipHeight = CapSide(ReadUnsigned(pTheme, "chip_height"), "chip_height");
    m_uiMaxBetStackChips = ReadUnsigned(pTheme, "maxbetstackchips");
    m_uiMaxPotChips = ReadUnsigned(pTheme, "maxpotchips");
    m_iChipOffsetY = CapSpace(ReadSigned(pTheme, "chip_offsety"), "chip_offsety");
    m_iStackHSpace = CapSpace(ReadSigned(pTheme, "stack_hspace"), "stack_hspace");
    m_iStackVSpace = CapSpace(ReadSigned(pTheme, "stack_vspace"), "stack_vspace");
    // Without an offset the chips of a stack would cover each other.
    if (m_iChipOffsetY == 0) {
        m_uiMaxBetStackChips = qMin<quint32>(m_uiMaxBetStackChips, 1);
        m_uiMaxPotChips = qMin<quint32>(m_uiMaxPotChips, 1);
    } else {
        // GetPot uses the chip count as a row number in ucPotStackChipCount, whose last row is
        // MaxPotChips. The other branch is already down to 1.
        m_uiMaxPotChips = qMin<quint32>(m_uiMaxPotChips, MaxPotChips);
    }
    m_uiMaxBetStackChips = qMin<quint32>(m_uiMaxBetStackChips, MaxBetStackChips);
    emit signal_ThemeChanged();
}

// Takes the largest chip that still fits, again and again, so the result runs from high to low
// values. With chips of 25, 100 and 500, a play amount of 7 becomes 700 and gives 500, 100, 100. A
// remainder below the smallest chip, or whatever is left once maxChips is reached, is not shown.
QList<CChips::Chips> CChips::GetChips(unsigned int amount, GlobalDefines::MoneyType type, unsigned int maxChips) const
{
    QList<Chips> result;
    if (amount == 0 || maxChips == 0 || m_lstChips.isEmpty())
        return result;
    quint64 remaining = amount;
    // Chip values are in hundredths, so these two money types are scaled up to match; 64 bits keep
    // the product from overflowing.
    if (type == GlobalDefines::MONEYTYPE_PLAY || type == GlobalDefines::MONEYTYPE_TOURN)
        remaining *= 100;
    for (int i = m_lstChips.size() - 1; i >= 0 && remaining > 0; --i) {
        const Chips& chip = m_lstChips.at(i);
        while (remaining >= chip.uiValue) {
            if (static_cast<unsigned int>(result.size()) >= maxChips)
                return result;
            result.append(chip);
            remaining -= chip.uiValue;
        }
    }
    return result;
}

// Rounding happens once here, so both painters place chips by multiples of the same whole pixels.
// Floor rounds negative spacings away from zero: -2.5 becomes -3.
CChips::SScaled CChips::Scaled(double fx, double fy) const
{
    SScaled s;
    s.cw = Floor(m_uiChipWidth * fx);
    s.ch = Floor(m_uiChipHeight * fy);
    s.hs = Floor(m_iStackHSpace * fx);
    s.oy = Floor(m_iChipOffsetY * fy);
    s.vs = Floor(m_iStackVSpace * fy);
    return s;
}

// A picture the cache cannot deliver is left out without an error, and its place in the stack
// stays empty.
void CChips::DrawChip(QPainter& painter, const Chips& chip, int x, int y, const SScaled& s, double fx, double fy) const
{
    QPixmap picture;
    CPixmapCache* pCache = Themes::Chips()->GetElement()->GetPixmapCache();
    if (pCache->GetPixmap(picture, chip.strPath, QSize(s.cw, s.ch), fx, fy) && !picture.isNull())
        painter.drawPixmap(QRect(x, y, s.cw, s.ch), picture);
}

QPixmap CChips::GetPlayerBet(double fx, double fy, unsigned char count, unsigned int* amounts, unsigned char maxStacks,
                             GlobalDefines::MoneyType type, QRect& rect) const
{
    if (count == 0 || !amounts || maxStacks == 0 || (m_uiChipWidth == 0 && m_uiChipHeight == 0) || fx == 0 ||
        fy == 0 || m_uiMaxBetStackChips == 0)
        return QPixmap();

    const int m = maxStacks;
    const int c = count;
    QVector<quint64> amountOf(m, 0);
    // A single stack takes the whole sum and needs its own branch, because the modulo by m - 1
    // below would divide by zero.
    if (m == 1) {
        for (int i = 0; i < c; ++i)
            amountOf[0] += amounts[i];
    } else if (c <= m) {
        for (int i = 0; i < c; ++i)
            amountOf[i] = amounts[i];
    } else {
        // With more bets than stacks, the last k bets get a stack each and all earlier ones are
        // summed in stack 0. For 3 stacks, 5 bets give k = 2, so stack 0 holds three bets; 4 bets
        // give k = 1, so only two stacks are filled.
        int k = (c - m) % (m - 1);
        if (k == 0)
            k = m - 1;
        for (int i = 0; i < c - k; ++i)
            amountOf[0] += amounts[i];
        for (int i = 0; i < k; ++i)
            amountOf[1 + i] = amounts[c - k + i];
    }

    QList<QList<Chips>> stacks;
    int highest = 0;
    for (int j = 0; j < m && amountOf.at(j) != 0; ++j) {
        // A sum past 32 bits is shown as the most a stack can say.
        const unsigned int amount = static_cast<unsigned int>(qMin<quint64>(amountOf.at(j), 0xFFFFFFFFu));
        stacks.append(GetChips(amount, type, m_uiMaxBetStackChips));
        highest = qMax(highest, stacks.last().size());
    }
    // An amount below the smallest chip gives an empty stack that still takes up its column; only
    // if all stacks are empty is there nothing to paint.
    if (highest == 0)
        return QPixmap();
    const SScaled s = Scaled(fx, fy);
    if (s.cw == 0 || s.ch == 0)
        return QPixmap();

    const qint64 count64 = stacks.size();
    // There is one gap fewer than stacks, and the tallest stack sets the height. Three stacks 40
    // wide with gaps of 5 need 130; four chips 30 high with an offset of 6 need 48.
    const qint64 width = count64 * s.cw + (count64 - 1) * s.hs;
    const qint64 height = s.ch + qint64(highest - 1) * s.oy;
    QPixmap pixmap = Canvas(width, height, rect);
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int j = 0; j < stacks.size(); ++j) {
        const int x = j * (s.cw + s.hs);
        const QList<Chips>& stack = stacks.at(j);
        // Chips are painted from the bottom up, so each covers part of the one below. With height
        // 48, chip height 30 and offset 6, chip 0 is at y 18 and chip 3 at y 0.
        for (int k = 0; k < stack.size(); ++k)
            DrawChip(painter, stack.at(k), x, int(height) - s.ch - k * s.oy, s, fx, fy);
    }
    return pixmap;
}

QPixmap CChips::GetPot(double fx, double fy, unsigned int amount, unsigned char maxPlaces,
                       GlobalDefines::MoneyType type, QRect& rect) const
{
    if ((m_uiChipWidth == 0 && m_uiChipHeight == 0) || maxPlaces == 0 || fx == 0 || fy == 0 || m_uiMaxPotChips == 0)
        return QPixmap();
    const QList<Chips> chips = GetChips(amount, type, m_uiMaxPotChips);
    if (chips.isEmpty())
        return QPixmap();
    const SScaled s = Scaled(fx, fy);
    if (s.cw == 0 || s.ch == 0)
        return QPixmap();

    // Each row adds up to its own index: row 9 is 5 + 2 + 2. The centre is the tallest place in
    // every row, so leaving out places does not change the height.
    const unsigned char* row = ucPotStackChipCount[qMin(chips.size(), int(MaxPotChips))];
    const int highest = *std::max_element(row, row + PotPlaces);
    int places = row[4] != 0 ? 5 : (row[2] != 0 ? 3 : 1);
    // Places are used in groups of 1, 3 or 5, so a limit of 4 means 3 and a limit of 2 means 1.
    // Chips of dropped places are not painted; being last in the list, they are the lowest in
    // value.
    if (maxPlaces < places)
        places = maxPlaces < 3 ? 1 : 3;

    // The y of the bottom chips in the back row: with five chips in the centre and an offset of 6
    // it is 24, which puts the top chip at 0.
    const qint64 base = qint64(highest - 1) * s.oy;
    const qint64 step = qint64(s.cw) + s.hs;
    qint64 width = s.cw;
    qint64 height = base + s.ch;
    QPoint at[PotPlaces];
    at[0] = QPoint(0, int(base));
    if (places >= 3) {
        width = 3 * qint64(s.cw) + 2 * qint64(s.hs);
        at[0] = QPoint(int(step), int(base));
        at[1] = QPoint(0, int(base));
        at[2] = QPoint(int(2 * step), int(base));
    }
    if (places == 5) {
        height += s.vs;
        // Half a chip and half a gap centre the front places on the gaps behind them: with chips
        // 40 wide and gaps of 4, the back row starts at 0, 44 and 88, the front at 22 and 66.
        const int front = s.cw / 2 + s.hs / 2;
        at[3] = QPoint(front, int(base + s.vs));
        at[4] = QPoint(int(front + step), int(base + s.vs));
    }
    QPixmap pixmap = Canvas(width, height, rect);
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The index runs on across places, so the centre gets the most valuable chips. Back places
    // come first, which lets the front stacks cover them.
    int next = 0;
    for (int place = 0; place < places; ++place) {
        for (int k = 0; k < row[place] && next < chips.size(); ++k, ++next)
            DrawChip(painter, chips.at(next), at[place].x(), at[place].y() - k * s.oy, s, fx, fy);
    }
    return pixmap;
}
