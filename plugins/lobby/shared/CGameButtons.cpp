/*
 * Parses the configured menu entries into a fixed table of game-type buttons with their filters,
 * and answers questions about it by index. GetButtonConfig empties the table and fills it from
 * CConfig through ReadButtonEntry, while the list constructor copies ready-made buttons instead.
 * The readers accept an index outside the table and answer it with false, zero, -1 or an empty
 * value. SetGameTab has to come before SetFilter, because a filter is checked against the active
 * tab.
 */
#include "CGameButtons.h"

#include "CConfig.h"

#include <QStringList>

KV_DEFINE_SINGLETON(CGameButtons)

namespace {
const QString GameButtonsArea = QStringLiteral("LOBBY");

CTranslationItem GameButtonsEmptyCaption()
{
    CTranslationItem item;
    item.SetText(QString());
    return item;
}

// A decimal number of the entry syntax; 0 when the text is not one.
int GameButtonsEntryNumber(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// A parenthesised list "(v,v,...)" as the sum of its numbers, in 16 bits.
quint16 GameButtonsEntrySum(QString piece)
{
    // The caller has already split at ")", so only the opening bracket is left to drop: "(1,2,4"
    // gives 7. The numbers are added, not or-ed, so a repeated one counts twice, and an empty or
    // unreadable part adds 0.
    piece.remove(QLatin1Char('('));
    quint16 sum = 0;
    for (const QString& part : piece.split(QLatin1Char(','), Qt::KeepEmptyParts))
        sum = quint16(sum + quint16(GameButtonsEntryNumber(part)));
    return sum;
}
} // namespace

CGameButtons::SGameTypeButton::SGameTypeButton()
{
    caption = GameButtonsEmptyCaption();
    for (SGameFilterButton& filter : filterButtons)
        filter.caption = caption;
}

CGameButtons::CGameButtons(QObject* parent) : QObject(parent)
{
    // Registered by name, both types can travel through queued signal connections.
    qRegisterMetaType<CGameButtons::SGameTypeButton>("CGameButtons::SGameTypeButton");
    qRegisterMetaType<QList<CGameButtons::SGameTypeButton>>("QList<CGameButtons::SGameTypeButton>");
    GetButtonConfig();
}

CGameButtons::CGameButtons(QObject* parent, const QList<SGameTypeButton>& list) : QObject(parent)
{
    // The menu has room for fifteen; an owner's longer list loses its tail.
    const int n = qMin(list.size(), int(MaxGameTypes));
    for (int i = 0; i < n; ++i) {
        m_aButtons[i] = list.at(i);
        for (SGameFilterButton& filter : m_aButtons[i].filterButtons)
            filter.sessionLink.clear();
    }
    // The count covers the copied buttons whether or not their used flag is set, which is why
    // SetGameTab checks both.
    m_iCount = n;
}

CGameButtons::~CGameButtons() = default;

void CGameButtons::Clear()
{
    for (SGameTypeButton& button : m_aButtons)
        button = SGameTypeButton();
    // The selection goes back to the start too, as the old indices may point to slots that the
    // next menu leaves unused.
    m_iCount = 0;
    m_iActiveGameTab = 0;
    m_iActiveFilter = 0;
}

void CGameButtons::GetButtonConfig()
{
    Clear();
    const CConfig* pConfig = CConfig::GetInstance();
    if (!pConfig)
        return;
    const QString entries[MaxGameTypes] = {
        pConfig->GetGameType01(), pConfig->GetGameType02(), pConfig->GetGameType03(), pConfig->GetGameType04(),
        pConfig->GetGameType05(), pConfig->GetGameType06(), pConfig->GetGameType07(), pConfig->GetGameType08(),
        pConfig->GetGameType09(), pConfig->GetGameType10(), pConfig->GetGameType11(), pConfig->GetGameType12(),
        pConfig->GetGameType13(), pConfig->GetGameType14(), pConfig->GetGameType15()};
    // Empty entries are skipped and the buttons close up: with only the first and third entry set,
    // they land at 0 and 1 and the count is 2. An index therefore need not match the entry's
    // number in the configuration.
    int next = 0;
    for (const QString& entry : entries) {
        if (entry.isEmpty())
            continue;
        m_aButtons[next] = ReadButtonEntry(entry);
        m_iCount += m_aButtons[next].used;
        ++next;
    }
}

void CGameButtons::Init()
{
    // Reading the menu anew also drops the session links and the active tab and filter.
    GetButtonConfig();
}

// Take "2:KEY{(1)(2,4)(1)(3)(0)(0)(CAP)}". The split at "{" gives the head "2:KEY" and one piece
// per filter. The default filter becomes index 1 and the caption key KEY; the first filter gets
// list type 1, game flags 2 + 4 = 6, money flags 1, limit flags 3 and caption key CAP. An entry
// without "{" makes a button without filters.
CGameButtons::SGameTypeButton CGameButtons::ReadButtonEntry(const QString& entry)
{
    SGameTypeButton button;
    if (entry.isEmpty())
        return button;
    button.used = 1;
    const QStringList pieces = entry.split(QLatin1Char('{'), Qt::KeepEmptyParts);

    const QString& head = pieces.first();
    const int colon = head.indexOf(QLatin1Char(':'));
    // Without a colon the whole head serves as number and key alike, so a plain "KEY" keeps its
    // caption and has no default filter.
    const QString number = colon < 0 ? head : head.left(colon);
    const QString key = colon < 0 ? head : head.mid(colon + 1);
    // Stored in eight bits: a missing or zero number reads as 255, which no
    // filter index matches.
    button.defaultFilter = quint8(GameButtonsEntryNumber(number) - 1);
    button.caption.SetTranslationKey(key, GameButtonsArea);

    // Groups beyond the sixth are not read.
    for (int i = 0; i < MaxFilters && i + 1 < pieces.size(); ++i) {
        QString group = pieces.at(i + 1);
        group.remove(QLatin1Char('}'));
        QStringList parts = group.split(QLatin1Char(')'), Qt::KeepEmptyParts);
        // A split yields at least one piece, so there is one to remove. A group without any ")"
        // loses its whole text here and becomes a used filter with zero flags.
        parts.removeLast(); // behind the final ")"
        SGameFilterButton& filter = button.filterButtons[i];
        filter.used = 1;
        // Exactly two parts mean a web page: "(page)(CAP)" gives the link "page" and the caption
        // key CAP, and the list selection keeps its defaults. IsFilterButtonLink later tells the
        // two kinds apart by the link not being empty.
        if (parts.size() == 2) {
            filter.link = parts.at(0);
            filter.link.remove(QLatin1Char('('));
            QString caption = parts.at(1);
            filter.caption.SetTranslationKey(caption.remove(QLatin1Char('(')), GameButtonsArea);
            continue;
        }
        // A list group lacking pieces reads them as empty: the button stays,
        // so the filter indices that settings keep do not shift.
        quint16 sums[6] = {};
        for (int p = 0; p < 6 && p < parts.size(); ++p)
            sums[p] = GameButtonsEntrySum(parts.at(p));
        // The eight-bit casts keep only the low byte of a sum, so 256 would be stored as 0.
        filter.listSelection.listType = quint8(sums[0]);
        filter.listSelection.gameTypeFlags = sums[1];
        filter.listSelection.moneyTypeFlags = quint8(sums[2]);
        filter.listSelection.limitTypeFlags = sums[3];
        filter.listSelection.extraFlags = quint8(sums[4]);
        filter.listSelection.mixedList = quint8(sums[5]);
        QString caption = parts.size() > 6 ? parts.at(6) : QString();
        filter.caption.SetTranslationKey(caption.remove(QLatin1Char('(')), GameButtonsArea);
    }
    return button;
}

const CGameButtons::SGameTypeButton* CGameButtons::UsedGameType(int a) const
{
    // Range and used flag are tested together here, so callers need only look for null.
    if (a < 0 || a >= MaxGameTypes || !m_aButtons[a].used)
        return nullptr;
    return &m_aButtons[a];
}

const CGameButtons::SGameFilterButton* CGameButtons::UsedFilter(int a, int b) const
{
    const SGameTypeButton* pType = UsedGameType(a);
    if (!pType || b < 0 || b >= MaxFilters || !pType->filterButtons[b].used)
        return nullptr;
    return &pType->filterButtons[b];
}

bool CGameButtons::IsGameTypeButtonUsed(int a) const
{
    return UsedGameType(a) != nullptr;
}

CTranslationItem CGameButtons::GetGameTypeButtonTranslationItem(int a) const
{
    // Only the range is checked; an unused slot answers with the caption it holds.
    return a >= 0 && a < MaxGameTypes ? m_aButtons[a].caption : GameButtonsEmptyCaption();
}

int CGameButtons::GetFilterButtonCount(int a) const
{
    if (a < 0 || a >= MaxGameTypes)
        return 0;
    int count = 0;
    for (const SGameFilterButton& filter : m_aButtons[a].filterButtons)
        count += filter.used;
    return count;
}

bool CGameButtons::IsFilterButtonUsed(int a, int b) const
{
    return a >= 0 && a < MaxGameTypes && b >= 0 && b < MaxFilters && m_aButtons[a].filterButtons[b].used;
}

bool CGameButtons::IsFilterButtonUsed(int b) const
{
    return IsFilterButtonUsed(m_iActiveGameTab, b);
}

CTranslationItem CGameButtons::GetFilterButtonText(int a, int b) const
{
    if (a < 0 || a >= MaxGameTypes || b < 0 || b >= MaxFilters)
        return GameButtonsEmptyCaption();
    return m_aButtons[a].filterButtons[b].caption;
}

CTranslationItem CGameButtons::GetFilterButtonText(int b) const
{
    return GetFilterButtonText(m_iActiveGameTab, b);
}

bool CGameButtons::GetListCachingData(int a, int b, ListSelectionStruct* out) const
{
    // On failure the caller's structure stays untouched. A negative index passes the count test
    // and is stopped by UsedFilter.
    if (!out || a >= m_iCount)
        return false;
    const SGameFilterButton* pFilter = UsedFilter(a, b);
    if (!pFilter)
        return false;
    *out = pFilter->listSelection;
    return true;
}

quint8 CGameButtons::GetListType(int a, int b) const
{
    if (a >= m_iCount)
        return 0;
    const SGameFilterButton* pFilter = UsedFilter(a, b);
    return pFilter ? pFilter->listSelection.listType : 0;
}

int CGameButtons::GetDefaultFilter(int a) const
{
    if (a >= m_iCount)
        return -1;
    const SGameTypeButton* pType = UsedGameType(a);
    // -1 means there is no such button, 255 that the button's entry names no default filter.
    return pType ? int(pType->defaultFilter) : -1;
}

bool CGameButtons::IsFilterButtonLink(int a, int b) const
{
    const SGameFilterButton* pFilter = UsedFilter(a, b);
    return pFilter && !pFilter->link.isEmpty();
}

QString CGameButtons::GetFilterButtonLink(int a, int b) const
{
    const SGameFilterButton* pFilter = UsedFilter(a, b);
    return pFilter ? pFilter->link : QString();
}

QString CGameButtons::GetFilterButtonSessionLink(int a, int b) const
{
    const SGameFilterButton* pFilter = UsedFilter(a, b);
    return pFilter ? pFilter->sessionLink : QString();
}

void CGameButtons::SetFilterButtonSessionLink(int a, int b, const QString& link)
{
    // UsedFilter returns a const pointer, so it serves only as the check and the write goes
    // through the table.
    if (UsedFilter(a, b))
        m_aButtons[a].filterButtons[b].sessionLink = link;
}

void CGameButtons::ResetSessionLinks()
{
    for (SGameTypeButton& button : m_aButtons) {
        if (!button.used)
            continue;
        for (SGameFilterButton& filter : button.filterButtons) {
            if (filter.used)
                filter.sessionLink.clear();
        }
    }
}

bool CGameButtons::SetGameTab(int a)
{
    if (a < 0 || a >= m_iCount || !UsedGameType(a))
        return false;
    // The active filter keeps its old index, so a SetFilter call should follow to choose one that
    // this tab has.
    m_iActiveGameTab = a;
    return true;
}

bool CGameButtons::SetFilter(int b)
{
    if (!UsedFilter(m_iActiveGameTab, b))
        return false;
    m_iActiveFilter = b;
    return true;
}

bool CGameButtons::ReTranslate()
{
    // Only captions are touched; links, list selections and the active tab survive, unlike with
    // Init.
    for (SGameTypeButton& button : m_aButtons) {
        if (!button.used)
            continue;
        button.caption.ReTranslate();
        for (SGameFilterButton& filter : button.filterButtons) {
            if (filter.used)
                filter.caption.ReTranslate();
        }
    }
    return true;
}
