/*
 * Turns the quick-seating configuration into a tree of games, limits and seat counts, then fills
 * the seat counts with stakes the server sends. The tree is built at construction and replaced as
 * a whole by a later read. Callers walk it by list index, while packets carry ids, so a reply is
 * matched back to indexes before it touches anything. Data flows from a stakes request through the
 * reply into the seat count's sorted stakes list, and from a chosen row of that list into a seat
 * request. The row number counts filtered entries, so the same money types must be used for
 * showing the rows and for acting on one.
 */
#include "CQuickEntries.h"

#include "CCasinoTime.h"
#include "CConfig.h"
#include "CPokerLobbyInterface.h"
#include "CUserInfo.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "JsonNames.h"
#include "LobbyLog.h"
#include "Tags.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

KV_DEFINE_SINGLETON(CQuickEntries)

namespace {
const QString QuickTreeArea = QStringLiteral("CORE");

// Rejects negative indexes too, so the -1 that the index lookups return can be passed on as an
// index and simply finds no node.
bool QuickEntriesValidIndex(int index, int size)
{
    return index >= 0 && index < size;
}

// Takes the list by value because ReTranslate() changes the items: the const getters can hand over
// copies and leave the tree's own items as they were. The texts are refreshed on each call, not
// cached.
QList<QString> QuickEntriesTexts(QList<CTranslationItem> items)
{
    QList<QString> texts;
    for (CTranslationItem& item : items) {
        item.ReTranslate();
        texts << item.GetTranslatedText();
    }
    return texts;
}

// Shared exit for both requests. Without a lobby interface nothing is sent and the caller is not
// told. The stakes request passes false for needLogin, the seat request passes true.
void QuickEntriesSend(const QByteArray& payload, bool needLogin)
{
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->SendToServer("LOBB", pLobby->GetModuleID(), 0, payload.constData(), payload.size(), needLogin);
}
} // namespace

// Reads the configuration at once, so CConfig should exist by now. Otherwise the tree and the
// buttons stay empty until ReadConfig() is called again.
CQuickEntries::CQuickEntries(QObject* parent) : QObject(parent)
{
    ReadConfig();
}

CQuickEntries::~CQuickEntries() = default;

// Without a CConfig instance the earlier tree and buttons are kept. The four button values are not
// button descriptions themselves but names of game-type keys, which ReadButton() looks up.
bool CQuickEntries::ReadConfig()
{
    QStringList values;
    if (const CConfig* pConfig = CConfig::GetInstance()) {
        values << pConfig->GetQuickRinggames01() << pConfig->GetQuickRinggames02() << pConfig->GetQuickRinggames03()
               << pConfig->GetQuickRinggames04() << pConfig->GetQuickRinggames05() << pConfig->GetQuickRinggames06()
               << pConfig->GetQuickRinggames07() << pConfig->GetQuickRinggames08() << pConfig->GetQuickRinggames09()
               << pConfig->GetQuickRinggames10();
        ReadRingGames(values);
        ReadButton(pConfig->GetQuickTournaments01(), m_TrnButton, m_iTrnConfigured);
        ReadButton(pConfig->GetQuickSngs01(), m_SNGButton, m_iSNGConfigured);
        ReadButton(pConfig->GetQuickBeams01(), m_BeamButton, m_iBeamConfigured);
        ReadButton(pConfig->GetQuickOthers01(), m_OthersButton, m_iOthersConfigured);
    }
    return true;
}

// Rebuilds the whole tree, so indexes that callers kept from before may name other nodes, and
// stakes and request times already gathered are gone. GetEntryCount() reports the values that were
// not empty, which can differ from the number of games, since one value may hold several games.
bool CQuickEntries::ReadRingGames(const QStringList& values)
{
    m_iEntryCount = 0;
    // Each value holds the members of one JSON object; together they become
    // the members "1", "2", … of one document, in the order of the values
    // that are not empty.
    QString text;
    // Values past the tenth are ignored. Numbering follows the values kept, not their position:
    // with the second of three values empty, the first becomes "1" and the third becomes "2".
    for (const QString& value : values.mid(0, RingGameKeys)) {
        if (value.isEmpty())
            continue;
        if (!text.isEmpty())
            text += QLatin1Char(',');
        // The number is put in first and the value last, so a percent sign with a digit inside the
        // value is not taken for a place marker.
        text += QStringLiteral("\"%1\":{%2}").arg(m_iEntryCount + 1).arg(value);
        ++m_iEntryCount;
    }
    text = QLatin1Char('{') + text + QLatin1Char('}');

    JsonNames::SParseError error;
    const QJsonDocument document = JsonNames::Parse(text.toUtf8(), &error);
    // All values share one document, so a single malformed value empties the entire tree, not just
    // its own entry.
    if (!error.IsOk() || !document.isObject()) {
        m_lstGames.clear();
        qCWarning(lcLobby) << "quickringgames01 to quickringgames10 are not valid JSON:" << error.ErrorString() << "at"
                           << error.offset << "; no quick ring games";
        return false;
    }

    QList<SRGGames> games;
    // A JSON object's members come sorted by key: "1", "10", "2", …; and
    // upper-case limit keys before lower-case ones.
    const QJsonObject top = document.object();
    // The tree's order is the order of the sorted keys, so with ten values the tenth lands right
    // after the first. toObject() and toArray() give empty containers for a value of another kind,
    // so a game with a malformed body still gets a node, but one without limits.
    for (auto entry = top.constBegin(); entry != top.constEnd(); ++entry) {
        const QJsonObject gameObjects = entry.value().toObject();
        for (auto g = gameObjects.constBegin(); g != gameObjects.constEnd(); ++g) {
            games << MapRGGameType(g.key());
            // The reference stays valid because nothing is appended to games until this game is
            // finished; the same holds for limit and game.limits below.
            SRGGames& game = games.last();
            const QJsonObject limitObjects = g.value().toObject();
            for (auto l = limitObjects.constBegin(); l != limitObjects.constEnd(); ++l) {
                game.limits << MapRGLimitType(l.key());
                SRGLimits& limit = game.limits.last();
                limit.stakesType = 0;
                const QJsonArray elements = l.value().toArray();
                for (const QJsonValue& element : elements) {
                    // Numbers become seat counts, in array order. A string sets the stakes type of
                    // the whole limit wherever it stands in the array, and the last string wins:
                    // ["B", 2, 6] gives type 0 with two seat counts, while a string with another
                    // first letter gives type 1.
                    if (element.isDouble()) {
                        limit.seaters << MapRGSeater(element.toInt());
                    } else if (element.isString()) {
                        limit.stakesType = element.toString().startsWith(QLatin1Char('B')) ? 0 : 1;
                    }
                }
            }
        }
    }
    // Assigned only after the full walk, so the member goes from the old tree to the finished new
    // one in a single step.
    m_lstGames = games;
    return true;
}

// Works in two steps: key is a configured name such as "gametype03", and the text stored under
// that name describes the button. Button and flag are reset first, so a name that leads nowhere
// leaves no button from an earlier read.
bool CQuickEntries::ReadButton(const QString& key, CGameButtons::SGameTypeButton& button, int& configured)
{
    button = CGameButtons::SGameTypeButton();
    configured = 0;
    const QString entry = GetGameTypeConfig(key);
    if (entry.isEmpty())
        return false;
    button = CGameButtons::ReadButtonEntry(entry);
    configured = 1;
    return true;
}

QString CQuickEntries::GetGameTypeConfig(const QString& name)
{
    const CConfig* pConfig = CConfig::GetInstance();
    if (name.isEmpty() || !pConfig)
        return QString();
    // The order matters: the value at position i is returned for the key numbered i + 1.
    const QString values[CGameButtons::MaxGameTypes] = {
        pConfig->GetGameType01(), pConfig->GetGameType02(), pConfig->GetGameType03(), pConfig->GetGameType04(),
        pConfig->GetGameType05(), pConfig->GetGameType06(), pConfig->GetGameType07(), pConfig->GetGameType08(),
        pConfig->GetGameType09(), pConfig->GetGameType10(), pConfig->GetGameType11(), pConfig->GetGameType12(),
        pConfig->GetGameType13(), pConfig->GetGameType14(), pConfig->GetGameType15()};
    for (int i = 0; i < CGameButtons::MaxGameTypes; ++i) {
        // Pads the number to two digits, so i = 2 gives "gametype03" and i = 11 gives
        // "gametype12". A name written as "gametype3" therefore matches nothing.
        const QString key = QStringLiteral("gametype%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return values[i];
    }
    return QString();
}

// The ids are single bits, because they serve both as the packet's game field and as the filter
// flags of the ring-game buttons. A tag of another game still yields a node with a name, but its
// id is 0.
CQuickEntries::SRGGames CQuickEntries::MapRGGameType(const QString& tag)
{
    SRGGames game;
    const GlobalDefines::GameType type = Globals::GetGameType(tag);
    switch (type) {
    case GlobalDefines::GT_HOLDEM: game.gameID = 1; break;
    case GlobalDefines::GT_5CARD: game.gameID = 2; break;
    case GlobalDefines::GT_OMAHA: game.gameID = 4; break;
    case GlobalDefines::GT_OMAHA_HILO: game.gameID = 8; break;
    case GlobalDefines::GT_SEVEN_CARD: game.gameID = 16; break;
    case GlobalDefines::GT_BADUGI: game.gameID = 32; break;
    case GlobalDefines::GT_SEVEN_CARD_CHOICE: game.gameID = 64; break;
    case GlobalDefines::GT_2TO7: game.gameID = 512; break;
    default: game.gameID = 0; break; // no game bit: the server knows no such quick game
    }
    game.name.SetTranslationKey(Globals::GetGameNameKey(type), QuickTreeArea);
    return game;
}

// Upper and lower case are treated alike. An unknown key still yields a node, with id 0 and an
// empty name, so the positions of the limits after it do not shift.
CQuickEntries::SRGLimits CQuickEntries::MapRGLimitType(const QString& key)
{
    SRGLimits limit;
    const QString upper = key.toUpper();
    QChar letter;
    if (upper == QLatin1String("NL")) {
        limit.limitID = 1;
        letter = QLatin1Char('N');
    } else if (upper == QLatin1String("PL")) {
        limit.limitID = 2;
        letter = QLatin1Char('P');
    } else if (upper == QLatin1String("FL")) {
        limit.limitID = 4;
        letter = QLatin1Char('F');
    }
    // A default QChar is null, so this tells whether one of the three branches above matched.
    if (!letter.isNull())
        limit.name.SetTranslationKey(Globals::GetLimitKey(letter, false), QuickTreeArea);
    else
        limit.name.SetText(QString());
    return limit;
}

// The count serves as both id and label. The id is one byte, as in the packets, so the two agree
// only for counts from 0 to 255.
CQuickEntries::SRGSeaters CQuickEntries::MapRGSeater(int count)
{
    SRGSeaters seater;
    seater.seaterID = quint8(count);
    seater.name.SetText(QString::number(count));
    return seater;
}

quint8 CQuickEntries::MoneyTypeID(GlobalDefines::MoneyType type)
{
    switch (type) {
    case GlobalDefines::MONEYTYPE_PLAY: return 1;
    case GlobalDefines::MONEYTYPE_DOLLAR: return 2;
    case GlobalDefines::MONEYTYPE_EURO: return 4;
    default: return 0;
    }
}

// The pointer reaches into m_lstGames and must not be kept across a new read of the configuration.
// Limit() and Seater() build on this check, so a bad index at any level ends in a null pointer.
const CQuickEntries::SRGGames* CQuickEntries::Game(int game) const
{
    return QuickEntriesValidIndex(game, m_lstGames.size()) ? &m_lstGames.at(game) : nullptr;
}

const CQuickEntries::SRGLimits* CQuickEntries::Limit(int game, int limit) const
{
    const SRGGames* pGame = Game(game);
    return pGame && QuickEntriesValidIndex(limit, pGame->limits.size()) ? &pGame->limits.at(limit) : nullptr;
}

const CQuickEntries::SRGSeaters* CQuickEntries::Seater(int game, int limit, int seater) const
{
    const SRGLimits* pLimit = Limit(game, limit);
    return pLimit && QuickEntriesValidIndex(seater, pLimit->seaters.size()) ? &pLimit->seaters.at(seater) : nullptr;
}

// Writable access for the methods that change stakes, stakes type or request time.
CQuickEntries::SRGSeaters* CQuickEntries::Seater(int game, int limit, int seater)
{
    // The cast picks the const overload; without it this method would call itself without end.
    if (!static_cast<const CQuickEntries*>(this)->Seater(game, limit, seater)) // checks the indexes
        return nullptr;
    // The non-const operators detach shared list data, so a stakes list handed out earlier by
    // GetRGStakesEntries() does not change along with the tree.
    return &m_lstGames[game].limits[limit].seaters[seater];
}

// A non-negative index proves that the seat count exists, so the result of Seater() needs no null
// check here.
const CQuickEntries::SRGStakes* CQuickEntries::Stakes(int game, int limit, int seater, int n,
                                                      const QList<GlobalDefines::MoneyType>& moneyTypes) const
{
    const int index = GetRGStakesIndex(game, limit, seater, n, moneyTypes);
    return index < 0 ? nullptr : &Seater(game, limit, seater)->stakes.at(index);
}

QList<QString> CQuickEntries::GetRGGameTypes() const
{
    QList<CTranslationItem> names;
    for (const SRGGames& game : m_lstGames)
        names << game.name;
    return QuickEntriesTexts(names);
}

QList<QString> CQuickEntries::GetRGLimitTypes(int game) const
{
    QList<CTranslationItem> names;
    if (const SRGGames* pGame = Game(game)) {
        for (const SRGLimits& limit : pGame->limits)
            names << limit.name;
    }
    return QuickEntriesTexts(names);
}

// Seat counts are plain numbers, so their text is taken directly, without the translation step
// that games and limits go through.
QList<QString> CQuickEntries::GetRGSeater(int game, int limit) const
{
    QList<QString> names;
    if (const SRGLimits* pLimit = Limit(game, limit)) {
        for (const SRGSeaters& seater : pLimit->seaters)
            names << seater.name.GetText();
    }
    return names;
}

// Leaves out stakes in other money types but keeps the order of the rest, so position n in the
// result is the n that GetRGStakesIndex() expects with the same moneyTypes.
QList<QString> CQuickEntries::GetRGStakes(int game, int limit, int seater,
                                          const QList<GlobalDefines::MoneyType>& moneyTypes) const
{
    QList<CTranslationItem> texts;
    if (const SRGSeaters* pSeater = Seater(game, limit, seater)) {
        for (const SRGStakes& stakes : pSeater->stakes) {
            if (moneyTypes.contains(stakes.moneyType))
                texts << stakes.text;
        }
    }
    return QuickEntriesTexts(texts);
}

// Tells how old the last request is, not whether an answer came. With a request at second 1000 it
// still answers true at 1060 and turns false at 1061.
bool CQuickEntries::GetRGStakesRequested(int game, int limit, int seater) const
{
    const SRGSeaters* pSeater = Seater(game, limit, seater);
    if (!pSeater || pSeater->requestTime == 0)
        return false;
    return qint64(pSeater->requestTime) >= CCasinoTime::GetSystemTimeUTC() - StakesFreshSeconds;
}

quint16 CQuickEntries::GetRGGameID(int game) const
{
    const SRGGames* pGame = Game(game);
    return pGame ? pGame->gameID : 0;
}

quint8 CQuickEntries::GetRGLimitID(int game, int limit) const
{
    const SRGLimits* pLimit = Limit(game, limit);
    return pLimit ? pLimit->limitID : 0;
}

quint8 CQuickEntries::GetRGSeaterID(int game, int limit, int seater) const
{
    const SRGSeaters* pSeater = Seater(game, limit, seater);
    return pSeater ? pSeater->seaterID : 0;
}

// This overload gives the configured type of the limit, which goes into the stakes request. The
// one with a seater index gives the type from the server's reply, which decides the stake sent
// when taking a seat.
quint8 CQuickEntries::GetRGStakesType(int game, int limit) const
{
    const SRGLimits* pLimit = Limit(game, limit);
    return pLimit ? pLimit->stakesType : 0;
}

quint8 CQuickEntries::GetRGStakesType(int game, int limit, int seater) const
{
    const SRGSeaters* pSeater = Seater(game, limit, seater);
    return pSeater ? pSeater->stakesType : 0;
}

void CQuickEntries::SetRGStakesType(int game, int limit, int seater, quint8 type)
{
    if (SRGSeaters* pSeater = Seater(game, limit, seater))
        pSeater->stakesType = type;
}

void CQuickEntries::ClearRGstakesEntries(int game, int limit, int seater)
{
    if (SRGSeaters* pSeater = Seater(game, limit, seater))
        pSeater->stakes.clear();
}

// Builds the row text at once from the amounts: a low stake of 0 shows the high stake alone,
// otherwise both appear as low/high. The money type is set first because the formatting of both
// amounts depends on it.
void CQuickEntries::AddRGStakesEntry(int game, int limit, int seater, char moneyType, quint32 low, quint32 high)
{
    SRGSeaters* pSeater = Seater(game, limit, seater);
    if (!pSeater)
        return;
    SRGStakes stakes;
    stakes.moneyType = Globals::GetMoneyType(moneyType);
    stakes.stakesLow = low;
    stakes.stakesHigh = high;
    stakes.text.SetText(low == 0 ? QStringLiteral("#SH#") : QStringLiteral("#SL#/#SH#"));
    stakes.text.SetPlaceholder(QStringLiteral("#SL#"), Globals::MoneyToString(stakes.moneyType, low, true));
    stakes.text.SetPlaceholder(QStringLiteral("#SH#"), Globals::MoneyToString(stakes.moneyType, high, true));
    // Ascending by low stake; among equal ones the latest comes first.
    int at = 0;
    // With low stakes 50, 100 and 200 in the list, a new 100 stops at position 1 and goes in front
    // of the old 100.
    while (at < pSeater->stakes.size() && pSeater->stakes.at(at).stakesLow < low)
        ++at;
    pSeater->stakes.insert(at, stakes);
}

// The first match wins. If two configured entries map to the same game, the later one is not found
// through its id.
int CQuickEntries::GetRGGameIndexFromID(quint16 id) const
{
    for (int i = 0; i < m_lstGames.size(); ++i) {
        if (m_lstGames.at(i).gameID == id)
            return i;
    }
    return -1;
}

int CQuickEntries::GetRGLimitIndexFromID(int game, quint8 id) const
{
    if (const SRGGames* pGame = Game(game)) {
        for (int i = 0; i < pGame->limits.size(); ++i) {
            if (pGame->limits.at(i).limitID == id)
                return i;
        }
    }
    return -1;
}

int CQuickEntries::GetRGSeaterIndexFromID(int game, int limit, quint8 id) const
{
    if (const SRGLimits* pLimit = Limit(game, limit)) {
        for (int i = 0; i < pLimit->seaters.size(); ++i) {
            if (pLimit->seaters.at(i).seaterID == id)
                return i;
        }
    }
    return -1;
}

// Turns a row of the filtered list into a position in the full one. With money types play, dollar,
// play and only play listed, n = 1 passes the first entry, skips the second and returns 2.
int CQuickEntries::GetRGStakesIndex(int game, int limit, int seater, int n,
                                    const QList<GlobalDefines::MoneyType>& moneyTypes) const
{
    const SRGSeaters* pSeater = Seater(game, limit, seater);
    if (!pSeater || n < 0)
        return -1;
    int matching = 0;
    for (int p = 0; p < pSeater->stakes.size(); ++p) {
        if (!moneyTypes.contains(pSeater->stakes.at(p).moneyType))
            continue;
        if (matching == n)
            return p;
        ++matching;
    }
    return -1;
}

quint8 CQuickEntries::GetRGMoneyTypeID(int game, int limit, int seater, int n,
                                       const QList<GlobalDefines::MoneyType>& moneyTypes) const
{
    const SRGStakes* pStakes = Stakes(game, limit, seater, n, moneyTypes);
    return pStakes ? MoneyTypeID(pStakes->moneyType) : 0;
}

quint32 CQuickEntries::GetRGStakesLow(int game, int limit, int seater, int n,
                                      const QList<GlobalDefines::MoneyType>& moneyTypes) const
{
    const SRGStakes* pStakes = Stakes(game, limit, seater, n, moneyTypes);
    if (!pStakes)
        return 0;
    // The pair of stakes exists, so its seat count does too. For stakes 50/100 the result is 100
    // when the server's stakes type is 0 and 50 for any other type.
    return Seater(game, limit, seater)->stakesType == 0 ? pStakes->stakesHigh : pStakes->stakesLow;
}

QList<CQuickEntries::SRGStakes> CQuickEntries::GetRGStakesEntries(int game, int limit, int seater) const
{
    const SRGSeaters* pSeater = Seater(game, limit, seater);
    return pSeater ? pSeater->stakes : QList<SRGStakes>();
}

// Button i stands for game i of the tree and filter j for limit j, because surplus games and
// limits are cut off at the end and none are skipped in between.
QList<CGameButtons::SGameTypeButton> CQuickEntries::GetRGButtonConfig() const
{
    QList<CGameButtons::SGameTypeButton> buttons;
    for (const SRGGames& game : m_lstGames) {
        if (buttons.size() == CGameButtons::MaxGameTypes)
            break;
        CGameButtons::SGameTypeButton button;
        button.used = 1;
        button.caption = game.name;
        button.defaultFilter = 0;
        for (int i = 0; i < CGameButtons::MaxFilters && i < game.limits.size(); ++i) {
            CGameButtons::SGameFilterButton& filter = button.filterButtons[i];
            const SRGLimits& limit = game.limits.at(i);
            filter.used = 1;
            filter.caption = limit.name;
            filter.listSelection.listType = LobbyGameList::LISTTYPE_RINGGAMES;
            // Game and limit ids are used directly as flags here, which works because each is a
            // single bit, or 0 for an unknown key.
            filter.listSelection.gameTypeFlags = game.gameID;
            filter.listSelection.moneyTypeFlags = 7;
            filter.listSelection.limitTypeFlags = limit.limitID;
            filter.listSelection.extraFlags = 7;
            filter.listSelection.mixedList = 0;
        }
        buttons << button;
    }
    return buttons;
}

// Returns a list of one button or an empty list, so it has the same form as the ring-game
// configuration. The three getters below follow the same pattern with their own flag.
QList<CGameButtons::SGameTypeButton> CQuickEntries::GetTrnButtonConfig() const
{
    return m_iTrnConfigured > 0 ? QList<CGameButtons::SGameTypeButton>{m_TrnButton}
                                : QList<CGameButtons::SGameTypeButton>();
}

QList<CGameButtons::SGameTypeButton> CQuickEntries::GetSNGButtonConfig() const
{
    return m_iSNGConfigured > 0 ? QList<CGameButtons::SGameTypeButton>{m_SNGButton}
                                : QList<CGameButtons::SGameTypeButton>();
}

QList<CGameButtons::SGameTypeButton> CQuickEntries::GetBeamButtonConfig() const
{
    return m_iBeamConfigured > 0 ? QList<CGameButtons::SGameTypeButton>{m_BeamButton}
                                 : QList<CGameButtons::SGameTypeButton>();
}

QList<CGameButtons::SGameTypeButton> CQuickEntries::GetOthersButtonConfig() const
{
    return m_iOthersConfigured > 0 ? QList<CGameButtons::SGameTypeButton>{m_OthersButton}
                                   : QList<CGameButtons::SGameTypeButton>();
}

// Sends ids rather than indexes, since the reply is matched by id. The successful seat-count
// lookup also proves the game and limit indexes, so the at() calls below stay in range.
void CQuickEntries::RequestQuickListStakesEntries(int game, int limit, int seater)
{
    SRGSeaters* pSeater = Seater(game, limit, seater);
    if (!pSeater)
        return;
    // The field order is fixed by the protocol: tag 4 bytes, game 2, then four single bytes, 10 in
    // total as in LlqsSize. The 7 is 1 + 2 + 4, all three bits from MoneyTypeID(). The stakes type
    // is the limit's configured one, not the one last received.
    const QByteArray payload = CWireWriter()
                                   .WriteTag("LLQS")
                                   .WriteU16(m_lstGames.at(game).gameID)
                                   .WriteU8(7)
                                   .WriteU8(m_lstGames.at(game).limits.at(limit).limitID)
                                   .WriteU8(pSeater->seaterID)
                                   .WriteU8(m_lstGames.at(game).limits.at(limit).stakesType)
                                   .Data();
    // Noted when asking, not when the answer arrives, so GetRGStakesRequested() is already true
    // while the reply is on its way.
    pSeater->requestTime = quint32(CCasinoTime::GetSystemTimeUTC());
    QuickEntriesSend(payload, false);
}

// Reads the whole packet into a local list before touching the tree, so a short packet cannot
// leave a half-filled stakes list. True means the tag belonged here and the packet is used up,
// even if its content was dropped.
bool CQuickEntries::ProcessQuickListStakes(const QByteArray& data)
{
    CWireReader reader(data);
    if (reader.ReadTag() != KvTag("LQSR"))
        return false;
    const quint16 gameID = reader.ReadU16();
    reader.Skip(1); // the money types asked for
    const quint8 limitID = reader.ReadU8();
    const quint8 seaterID = reader.ReadU8();
    const quint8 stakesType = reader.ReadU8();
    const quint8 count = reader.ReadU8();
    struct SReplyEntry
    {
        quint32 low;
        quint32 high;
        char moneyType;
    };
    QList<SReplyEntry> entries;
    // The count comes from the packet, so the loop also stops once the reader has run past the
    // data. An entry read in that moment is discarded with the rest by the check below.
    for (int i = 0; i < count && reader.IsOk(); ++i) {
        SReplyEntry entry;
        entry.low = reader.ReadU32();
        entry.high = reader.ReadU32();
        entry.moneyType = char(reader.ReadU8());
        entries << entry;
    }
    if (!reader.IsOk()) {
        // The expected size is the head plus 9 bytes per entry: for two entries 11 + 2 * 9 = 29.
        qCWarning(lcLobby) << "dropping a quick stakes list of" << data.size() << "bytes instead of"
                           << LqsrHeadSize + LqsrEntrySize * count;
        return true;
    }
    const int game = GetRGGameIndexFromID(gameID);
    // A failed game lookup gives -1, which makes the limit and seat lookups fail as well, so
    // testing seater alone covers all three.
    const int limit = GetRGLimitIndexFromID(game, limitID);
    const int seater = GetRGSeaterIndexFromID(game, limit, seaterID);
    if (seater < 0) {
        qCWarning(lcLobby) << "dropping a quick stakes list for game" << gameID << "limit" << limitID << "seats"
                           << seaterID << ": no such quick entry";
        return true;
    }
    // A reply replaces the old list instead of adding to it. When it has no entries, the old
    // stakes type stays, and the cleared signal goes out in place of the changed one.
    ClearRGstakesEntries(game, limit, seater);
    if (entries.isEmpty()) {
        emit signal_RGStakesEntriesCleared(game, limit, seater);
        return true;
    }
    SetRGStakesType(game, limit, seater, stakesType);
    for (const SReplyEntry& entry : qAsConst(entries))
        AddRGStakesEntry(game, limit, seater, entry.moneyType, entry.low, entry.high);
    // Emitted last, so a slot that reads the list on this signal finds the new stakes type and the
    // complete, sorted entries.
    emit signal_RGStakesEntriesChanged(game, limit, seater);
    return true;
}

// The row is checked first, so none of the getters below falls back to the 0 it gives for a
// missing node. The fields add up to the 14 bytes of TqsrSize: tag 4, game 2, four single bytes
// and a 4-byte stake. Without a CUserInfo instance the rating is sent as 0.
QByteArray CQuickEntries::BuildTakeQuickSeat(int game, int limit, int seater, int n,
                                             const QList<GlobalDefines::MoneyType>& moneyTypes) const
{
    if (!Stakes(game, limit, seater, n, moneyTypes))
        return QByteArray();
    const CUserInfo* pUser = CUserInfo::GetInstance();
    return CWireWriter()
        .WriteTag("TQSR")
        .WriteU16(GetRGGameID(game))
        .WriteU8(GetRGMoneyTypeID(game, limit, seater, n, moneyTypes))
        .WriteU8(GetRGLimitID(game, limit))
        .WriteU8(GetRGSeaterID(game, limit, seater))
        .WriteU8(pUser ? pUser->GetPlayerRating() : 0)
        .WriteU32(GetRGStakesLow(game, limit, seater, n, moneyTypes))
        .Data();
}

// The row n is resolved against the stakes as they stand now. If a reply has replaced the list
// since the rows were shown, n may name another entry or none.
bool CQuickEntries::RequestTakeQuickSeat(int game, int limit, int seater, int n,
                                         const QList<GlobalDefines::MoneyType>& moneyTypes)
{
    const QByteArray payload = BuildTakeQuickSeat(game, limit, seater, n, moneyTypes);
    if (payload.isEmpty()) {
        qCWarning(lcLobby) << "no quick seat request: stakes row" << n << "of game" << game << "limit" << limit
                           << "seats" << seater << "names no entry";
        return false;
    }
    QuickEntriesSend(payload, true);
    return true;
}
