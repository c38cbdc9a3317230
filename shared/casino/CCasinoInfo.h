#pragma once

#include "CMoneySpinner.h"
#include "GlobalDefines.h"
#include "Singleton.h"
#include "orvelle_global.h"

#include <QObject>
#include <QString>

// What the client knows about the poker room as a whole: the counts of
// players, tables and tournaments online, the bad beat jackpot, the account
// flags of the configuration, the rating tables of the lobby's filter and the
// buy-in warning, and the player's personal folder. QML pages bind to the
// property names.
class ORVELLE_EXPORT CCasinoInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int currentPlayers READ GetPokerPlayerCount NOTIFY signal_CurrentPlayersChanged)
    Q_PROPERTY(int currentTables READ GetPokerTableCount NOTIFY signal_CurrentTablesChanged)
    Q_PROPERTY(int currentTournaments READ GetPokerTournamentCount NOTIFY signal_CurrentTournamentsChanged)
    Q_PROPERTY(bool usesJackpot READ UsesJackpot NOTIFY signal_usesJackpotChanged)
    Q_PROPERTY(int jackpotValue READ GetBadBeatJackpotValue NOTIFY signal_BadBeatJackpotChanged)
    Q_PROPERTY(QString jackpotCurrency READ GetBadBeatJackpotCurrency NOTIFY signal_BadBeatJackpotCurrencyChanged)
    Q_PROPERTY(QString jackpotLink READ GetBadBeatJackpotLink CONSTANT)
    Q_PROPERTY(bool hasJackpotLink READ HasBadBeatJackpotLink CONSTANT)
    Q_PROPERTY(bool playmoneyOnly READ IsPlaymoneyOnly NOTIFY signal_IsPlaymoneyOnlyChanged)
    Q_PROPERTY(bool upgradeAvailable READ IsUpgradeAvailable NOTIFY signal_IsUpgradeAvailableChanged)
    Q_PROPERTY(bool showPlayerAndTableCounts READ IsShowPlayerAndTableCounts CONSTANT)
    Q_PROPERTY(QObject* jackpotSpinner READ GetJackpotSpinner CONSTANT)
    // Whether the room's keep-alive has brought its counts, and its jackpot:
    // until then the figures are no figures (0 tables, a jackpot of 0 in a
    // money the room does not pay in).
    Q_PROPERTY(bool countsKnown READ AreCountsKnown NOTIFY signal_CountsKnownChanged)
    Q_PROPERTY(bool jackpotKnown READ IsJackpotKnown NOTIFY signal_JackpotKnownChanged)

    KV_DECLARE_SINGLETON(CCasinoInfo)

public:
    static constexpr int RatingLevels = 6;

    explicit CCasinoInfo(QObject* parent = nullptr);
    ~CCasinoInfo() override;

    // Run once at start-up, right after the instance is made.
    void InitCasinoInfo();
    void InitRatingSettings();
    void InitPersonalDirPath();

    // The keep-alive's figures, reported by the socket worker. A report from
    // another thread is queued to this object's thread, in report order.
    void SetPokerPlayerCount(unsigned int count);
    void SetPokerTableCount(unsigned short count);
    void SetPokerTournamentCount(unsigned short count);
    void SetBadBeatJackpot(char moneyType, unsigned int value);

    quint32 GetPokerPlayerCount() const { return m_ulPlayers; }
    quint16 GetPokerTableCount() const { return m_usTables; }
    quint16 GetPokerTournamentCount() const { return m_usTournaments; }

    GlobalDefines::MoneyType GetBadBeatJackpotMoneyType() const { return m_mtJackpot; }
    quint32 GetBadBeatJackpotValue() const { return m_mvJackpot; }
    // Both empty until the room's jackpot has come.
    QString BadBeatJackpotToString() const;
    QString GetBadBeatJackpotCurrency() const;
    bool AreCountsKnown() const { return m_bCountsKnown; }
    bool IsJackpotKnown() const { return m_bJackpotKnown; }
    QString GetBadBeatJackpotLink() const { return m_strJackpotLink; }
    bool HasBadBeatJackpotLink() const { return !m_strJackpotLink.isEmpty(); }
    CMoneySpinner* GetJackpotMoneySpinner() { return &m_JackpotSpinner; }

    bool UsesJackpot() const { return m_bUsesJackpot; }
    bool IsPlaymoneyOnly() const { return m_bPlaymoneyOnly; }
    bool IsUpgradeAvailable() const { return m_bUpgradeAvailable; }
    bool IsShowPlayerAndTableCounts() const { return m_bShowCounts; }

    // which: 0 the levels below, 1 the levels above. A rating beyond the
    // table or another `which` reads 0.
    quint8 GetRatingSetting(unsigned char rating, unsigned char which) const;
    quint8 GetRatingWarningSetting(unsigned char rating, unsigned char which) const;

    // The personal folder while a user is logged in, else empty.
    QString GetPersonalDirPath() const;

    // Reads the rating text of the configuration ("0(0,5),1(0,4)...") into
    // the table; groups for ratings beyond the table are skipped.
    static void ParseRatingSettings(const QString& text, quint8 (&table)[RatingLevels][2]);

signals:
    void signal_BadBeatJackpotChanged(uint value);
    void signal_BadBeatJackpotCurrencyChanged(GlobalDefines::MoneyType type);
    // The flags never change after construction; the signals only name
    // the properties' notification.
    void signal_usesJackpotChanged();
    void signal_IsPlaymoneyOnlyChanged();
    void signal_IsUpgradeAvailableChanged();
    void signal_CurrentPlayersChanged();
    void signal_CurrentTablesChanged();
    void signal_CurrentTournamentsChanged();
    void signal_CountsKnownChanged();
    void signal_JackpotKnownChanged();

private:
    QObject* GetJackpotSpinner() { return &m_JackpotSpinner; }
    // True when the call was queued to the object's own thread.
    template <typename Call> bool QueueToOwnThread(Call call);
    void NoteCountsKnown();

    quint32 m_ulPlayers = 0;
    quint16 m_usTables = 0;
    quint16 m_usTournaments = 0;
    bool m_bCountsKnown = false;
    bool m_bJackpotKnown = false;
    GlobalDefines::MoneyType m_mtJackpot = GlobalDefines::MONEYTYPE_EURO;
    quint32 m_mvJackpot = 0;
    bool m_bUsesJackpot = false;
    QString m_strJackpotLink;
    CMoneySpinner m_JackpotSpinner;
    bool m_bPlaymoneyOnly = true;
    bool m_bUpgradeAvailable = false;
    quint8 m_aRating[RatingLevels][2] = {};
    quint8 m_aRatingWarning[RatingLevels][2] = {};
    QString m_strPersonalDirPath;
    bool m_bShowCounts = true;
};
