#pragma once

#include "CGameButtons.h"
#include "CTranslationItem.h"
#include "GlobalDefines.h"
#include "Singleton.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// The catalogue behind quick seating: the ring-game tree of games, limits
// and seat counts from "quickringgames01" to "quickringgames10", the stakes
// the server offers for a seat count (asked with "LLQS", answered with
// "LQSR"), the one button each of the tournament, sit-and-go, beam and
// others views, and the seat request "TQSR". Read once from configuration.
//
// Every accessor takes tree indexes and checks them: an index that names no
// node answers empty, zero or -1 and changes nothing.
class CQuickEntries : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CQuickEntries)

public:
    struct SRGStakes
    {
        GlobalDefines::MoneyType moneyType = GlobalDefines::MONEYTYPE_UNKNOWN;
        quint32 stakesLow = 0;
        quint32 stakesHigh = 0;
        CTranslationItem text;
    };
    struct SRGSeaters
    {
        quint8 seaterID = 0;
        CTranslationItem name;
        quint8 stakesType = 0; // from the server's last stakes reply
        quint32 requestTime = 0; // UTC seconds of the last stakes request; 0 never
        QList<SRGStakes> stakes;
    };
    struct SRGLimits
    {
        quint8 limitID = 0;
        CTranslationItem name;
        quint8 stakesType = 0; // from configuration
        QList<SRGSeaters> seaters;
    };
    struct SRGGames
    {
        quint16 gameID = 0;
        CTranslationItem name;
        QList<SRGLimits> limits;
    };

    static constexpr int RingGameKeys = 10;
    // A seat count's stakes stay fresh this long after they were asked for.
    static constexpr int StakesFreshSeconds = 60;
    static constexpr int LlqsSize = 10;
    static constexpr int TqsrSize = 14;
    static constexpr int LqsrHeadSize = 11;
    static constexpr int LqsrEntrySize = 9;

    explicit CQuickEntries(QObject* parent = nullptr);
    ~CQuickEntries() override;

    // Runs the five readers again (ring games, tournaments, sit-and-gos,
    // beams, others); always true.
    bool ReadConfig();
    // The ring-game tree from the ten configuration values, in order; false
    // (and no ring games) when their combined text is not valid JSON.
    bool ReadRingGames(const QStringList& values);
    int GetEntryCount() const { return m_iEntryCount; }

    // The value of the game-type key ("gametype01" … "gametype15") that
    // equals name ignoring case; empty for any other name.
    static QString GetGameTypeConfig(const QString& name);

    QList<QString> GetRGGameTypes() const;
    QList<QString> GetRGLimitTypes(int game) const;
    QList<QString> GetRGSeater(int game, int limit) const;
    QList<QString> GetRGStakes(int game, int limit, int seater,
                               const QList<GlobalDefines::MoneyType>& moneyTypes) const;
    bool GetRGStakesRequested(int game, int limit, int seater) const;
    quint16 GetRGGameID(int game) const;
    quint8 GetRGLimitID(int game, int limit) const;
    quint8 GetRGSeaterID(int game, int limit, int seater) const;
    quint8 GetRGStakesType(int game, int limit) const;
    quint8 GetRGStakesType(int game, int limit, int seater) const;
    void SetRGStakesType(int game, int limit, int seater, quint8 type);
    void ClearRGstakesEntries(int game, int limit, int seater);
    void AddRGStakesEntry(int game, int limit, int seater, char moneyType, quint32 low, quint32 high);
    // -1 when no node has the id.
    int GetRGGameIndexFromID(quint16 id) const;
    int GetRGLimitIndexFromID(int game, quint8 id) const;
    int GetRGSeaterIndexFromID(int game, int limit, quint8 id) const;
    // The full-list position of the n-th stakes entry among those whose
    // money type is listed; -1 when there is no such entry.
    int GetRGStakesIndex(int game, int limit, int seater, int n,
                         const QList<GlobalDefines::MoneyType>& moneyTypes) const;
    quint8 GetRGMoneyTypeID(int game, int limit, int seater, int n,
                            const QList<GlobalDefines::MoneyType>& moneyTypes) const;
    // The stake a seat request carries: the high stake when the seat count's
    // stakes type is 0, else the low stake.
    quint32 GetRGStakesLow(int game, int limit, int seater, int n,
                           const QList<GlobalDefines::MoneyType>& moneyTypes) const;
    // The seat count's stakes, whole; for the tests and the designer pages.
    QList<SRGStakes> GetRGStakesEntries(int game, int limit, int seater) const;

    QList<CGameButtons::SGameTypeButton> GetRGButtonConfig() const;
    QList<CGameButtons::SGameTypeButton> GetTrnButtonConfig() const;
    QList<CGameButtons::SGameTypeButton> GetSNGButtonConfig() const;
    QList<CGameButtons::SGameTypeButton> GetBeamButtonConfig() const;
    QList<CGameButtons::SGameTypeButton> GetOthersButtonConfig() const;

    // "LLQS" for the seat count; notes the time of the request.
    void RequestQuickListStakesEntries(int game, int limit, int seater);
    // "LQSR": false for another tag; a reply that is short or names no node
    // of the tree is logged and dropped (true, nothing changes).
    bool ProcessQuickListStakes(const QByteArray& data);
    // "TQSR" for the chosen stakes row; nothing when the row names no entry.
    // Answers whether a request went.
    bool RequestTakeQuickSeat(int game, int limit, int seater, int n,
                              const QList<GlobalDefines::MoneyType>& moneyTypes);
    // The bytes of "TQSR" for that row; empty when the row names no entry.
    QByteArray BuildTakeQuickSeat(int game, int limit, int seater, int n,
                                  const QList<GlobalDefines::MoneyType>& moneyTypes) const;

    static SRGGames MapRGGameType(const QString& tag);
    static SRGLimits MapRGLimitType(const QString& key);
    static SRGSeaters MapRGSeater(int count);
    // The money-type bit of a packet: 'P' 1, 'R' 2, 'E' 4, anything else 0.
    static quint8 MoneyTypeID(GlobalDefines::MoneyType type);

signals:
    void signal_RGStakesEntriesChanged(int gameindex, int limitindex, int seaterindex);
    // A reply without entries emptied the seat count's stakes.
    void signal_RGStakesEntriesCleared(int gameindex, int limitindex, int seaterindex);

private:
    bool ReadButton(const QString& key, CGameButtons::SGameTypeButton& button, int& configured);
    const SRGGames* Game(int game) const;
    const SRGLimits* Limit(int game, int limit) const;
    const SRGSeaters* Seater(int game, int limit, int seater) const;
    SRGSeaters* Seater(int game, int limit, int seater);
    const SRGStakes* Stakes(int game, int limit, int seater, int n,
                            const QList<GlobalDefines::MoneyType>& moneyTypes) const;

    QList<SRGGames> m_lstGames;
    int m_iEntryCount = 0;
    CGameButtons::SGameTypeButton m_TrnButton;
    int m_iTrnConfigured = 0;
    CGameButtons::SGameTypeButton m_SNGButton;
    int m_iSNGConfigured = 0;
    CGameButtons::SGameTypeButton m_BeamButton;
    int m_iBeamConfigured = 0;
    CGameButtons::SGameTypeButton m_OthersButton;
    int m_iOthersConfigured = 0;
};
