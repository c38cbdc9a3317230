#include "ListTableSupport.h"

#include "CLobbyCenterModel.h"
#include "CLobbyDataController.h"
#include "CLobbyIF.h"
#include "CModelAbstractSortFilterTable.h"
#include "CModelAbstractTableHeader.h"
#include "CPokerLobbyInterface.h"
#include "CTranslation.h"
#include "CTranslationItem.h"
#include "CTrnLobbyController.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "MoneySum.h"
#include "Pathes.h"

#include <QHash>
#include <QPointer>

namespace ListTableSupport {

CLobbyCenterModel* Centre()
{
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    return pLobby ? pLobby->GetDataController()->GetCenterModel() : nullptr;
}

QVariantList IconCell(const QList<int>& icons)
{
    QVariantList cell;
    for (int icon : icons)
        cell << icon;
    return cell;
}

QString Translated(const QString& key, const QString& area)
{
    // Rows render their cells whenever a view reads them, and a sort by a
    // translated column asks for two per comparison: a few keys, asked
    // thousands of times. Kept per language; a new text set empties it.
    struct STexts
    {
        QPointer<CTranslation> pSource;
        int iLanguage = 0;
        QHash<QString, QString> hTexts;
    };
    static STexts cache;
    CTranslation* pTranslation = CTranslation::GetInstance();
    if (cache.pSource != pTranslation) {
        cache.pSource = pTranslation;
        cache.hTexts.clear();
        if (pTranslation)
            QObject::connect(pTranslation, &CTranslation::signal_TranslationChanged, pTranslation,
                             [] { cache.hTexts.clear(); });
    }
    const int language = pTranslation ? pTranslation->GetCurrentLanguageID() : 0;
    if (language != cache.iLanguage) {
        cache.iLanguage = language;
        cache.hTexts.clear();
    }
    const QString name = area + QLatin1Char('\n') + key;
    const auto known = cache.hTexts.constFind(name);
    if (known != cache.hTexts.constEnd())
        return known.value();
    CTranslationItem item;
    item.SetTranslationKey(key, area);
    return cache.hTexts.insert(name, item.GetTranslatedText()).value();
}

QString LimitAndGame(GlobalDefines::LimitType limit, GlobalDefines::GameType game)
{
    CTranslationItem item;
    item.SetText(QStringLiteral("#L# #G#"));
    item.SetPlaceholder(QStringLiteral("#L#"), Globals::GetLimitKey(limit, true), QStringLiteral("CORE"));
    item.SetPlaceholder(QStringLiteral("#G#"), Globals::GetGameNameKey(game), QStringLiteral("CORE"));
    return item.GetTranslatedText();
}

QString BuyIn(GlobalDefines::MoneyType money, quint32 buyIn, quint32 fee, quint64 configBits)
{
    // Free only when both are nothing: a sum wrapped past 32 bits is not.
    if (MoneySum::Add(buyIn, fee) != 0) {
        QString text = Globals::MoneyToString(money, buyIn, true);
        if (fee != 0)
            text += QLatin1Char('+') + Globals::MoneyToString(money, fee, true);
        return text;
    }
    if (configBits & 0x1000)
        return Translated(QStringLiteral("VOUCHER"), QStringLiteral("TRNLOBBY"));
    return Translated(QStringLiteral("FREE"), QStringLiteral("CORE"));
}

bool IconsLess(const QList<int>& left, const QList<int>& right)
{
    if (left.size() != right.size())
        return left.size() < right.size();
    for (int i = 0; i < left.size(); ++i) {
        if (left.at(i) != right.at(i))
            return left.at(i) < right.at(i);
    }
    return false;
}

int LimitRank(GlobalDefines::LimitType limit)
{
    switch (limit) {
    case GlobalDefines::LT_FIXED_LIMIT: return 1;
    case GlobalDefines::LT_POT_LIMIT: return 2;
    case GlobalDefines::LT_NO_LIMIT: return 3;
    }
    return 0;
}

namespace {
// ASCII lower-cases here; the rest of Latin-1 asks Qt (a sort of a whole
// list calls this for most letters of most names).
ushort LowerLatin1(ushort c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? ushort(c + ('a' - 'A')) : c;
    return QChar(c).toLower().unicode();
}
} // namespace

bool TextLess(const QString& left, const QString& right)
{
    // A sort of a whole list compares each name many times: Latin-1 texts
    // (the names) are compared letter by letter without copies; a letter
    // beyond it may lower-case to several, so such texts are copied.
    const int common = qMin(left.size(), right.size());
    for (int i = 0; i < common; ++i) {
        const QChar l = left.at(i);
        const QChar r = right.at(i);
        if (l.unicode() > 0xff || r.unicode() > 0xff)
            return left.toLower() < right.toLower();
        if (l == r)
            continue;
        const ushort lowerLeft = LowerLatin1(l.unicode());
        const ushort lowerRight = LowerLatin1(r.unicode());
        if (lowerLeft != lowerRight)
            return lowerLeft < lowerRight;
    }
    // A letter lower-cases to one or more: the shorter stays the prefix.
    return left.size() < right.size();
}

QString TextKey(const QString& text)
{
    return text.toLower();
}

void SetHeaders(CModelAbstractTable* table, const QList<SColumn>& columns)
{
    const QList<CModelAbstractTableHeader*>& headers = table->GetHeaders();
    for (int i = 0; i < columns.size() && i < headers.size(); ++i) {
        const SColumn& column = columns.at(i);
        if (column.width <= 0)
            continue;
        headers.at(i)->GetTitle()->SetTranslationKey(QLatin1String(column.key), QLatin1String(column.area));
        headers.at(i)->SetDefaultWidth(column.width);
    }
}

void RegisterIcons(CModelAbstractTable* table, const QList<QPair<const char*, const char*>>& icons)
{
    for (int id = 0; id < icons.size(); ++id) {
        const char* key = icons.at(id).second;
        table->RegisterIcon(id, Pathes::ToCommonRes(QLatin1String(icons.at(id).first), true),
                            key ? Translated(QLatin1String(key), QStringLiteral("LOBBY")) : QString());
    }
}

void ShowTournament(quint32 id)
{
    if (CLobbyCenterModel* pCentre = Centre())
        pCentre->GetTrnWidgetModel()->SetID(id);
}

void OpenTournament(quint32 id)
{
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    CLobbyIF* pWindow = pLobby ? pLobby->GetLobbyIF() : nullptr;
    CTrnLobbyController::OpenTournament(id, pWindow ? pWindow->GetWidget() : nullptr);
}

void RemoveAndFree(CModelAbstractTable* table, quint32 id)
{
    CModelAbstractTableRow* row = table->Find(id);
    if (!row || !table->RemoveRow(id))
        return;
    // Deferred: a view may still be drawing it in this turn.
    row->deleteLater();
}

void LoadingListChanged(CModelAbstractTable* table, bool loading)
{
    // A load empties the table and fills it again: its first row is not the
    // player's choice, the end of the load finds that again.
    table->HoldChoice(loading);
    CModelAbstractSortFilterTable* sorted = table->GetSortedTable();
    if (loading || !sorted)
        return;
    // The sort filters every row again in the same pass; without sorting
    // the filter alone runs.
    if (sorted->Sort())
        table->SelectChosenOrFirst();
    else
        sorted->slot_FilteringChanged();
}

void MainInfoStreamingChanged(CModelAbstractTable* table, bool streaming)
{
    CModelAbstractSortFilterTable* sorted = table->GetSortedTable();
    if (!sorted)
        return;
    sorted->SetPlacing(!streaming);
    if (!streaming)
        LoadingListChanged(table, false);
}

} // namespace ListTableSupport
