#pragma once

#include "orvelle_global.h"

#include <QFlags>
#include <QObject>

class QDataStream;

// The enumerations every deliverable shares. Where the protocol carries one
// character for a value, the enumerator is that character's code.
class ORVELLE_EXPORT GlobalDefines : public QObject
{
    Q_OBJECT

public:
    // An amount in cents; in whole units for play money and tournament chips.
    // Signal signatures spell out this name.
    typedef quint32 MoneyValue;

    // Every enumeration has int underneath, so any number a stream or the
    // wire brings is a valid value of the type.

    enum MoneyType : int {
        MONEYTYPE_DOLLAR = 'R',
        MONEYTYPE_PLAY = 'P',
        MONEYTYPE_EURO = 'E',
        MONEYTYPE_TOURN = 'T',
        MONEYTYPE_POINTS = 'S',
        MONEYTYPE_UNKNOWN = '-'
    };
    Q_ENUM(MoneyType)

    enum LimitType : int { LT_NO_LIMIT = 'N', LT_POT_LIMIT = 'P', LT_FIXED_LIMIT = 'F' };
    Q_ENUM(LimitType)

    enum GameType : int {
        GT_HOLDEM = 1,
        GT_OMAHA = 2,
        GT_OMAHA_HILO = 3,
        GT_SEVEN_CARD = 4,
        GT_SEVEN_CARD_HILO = 5,
        GT_NOBADBEAT = 6,
        GT_BADUGI = 7,
        GT_SEVEN_CARD_CHOICE = 8,
        GT_2TO7 = 9,
        GT_5CARD = 10
    };
    Q_ENUM(GameType)

    enum TableType : int {
        TT_NORMAL = 'N',
        TT_PRIVATE = 'P',
        TT_RESTRICTED = 'R',
        TT_TOURNAMENT = 'T',
        TT_SITANDGO = 'S'
    };
    Q_ENUM(TableType)

    // How a table was joined.
    enum TableConnectTypes : int { TCT_Standard = 1, TCT_Reseated = 2, TCT_SeatMe = 4 };
    Q_ENUM(TableConnectTypes)

    // The server's numbering; 16 to 21 are not used.
    enum TournamentStatus : int {
        TRNSTATUS_ANNOUNCED = 1,
        TRNSTATUS_REGISTERING = 2,
        TRNSTATUS_SEATING = 3,
        TRNSTATUS_SEATED = 11,
        TRNSTATUS_RUNNING = 4,
        TRNSTATUS_ONBREAK = 5,
        TRNSTATUS_STARTINGBREAK = 13,
        TRNSTATUS_COMPLETED = 6,
        TRNSTATUS_COMPLETING = 12,
        TRNSTATUS_CANCELLED = 7,
        TRNSTATUS_CANCELLING = 10,
        TRNSTATUS_ONHOLD = 8,
        TRNSTATUS_NOTYETANNOUNCED = 9,
        TRNSTATUS_STARTINGADDON = 14,
        TRNSTATUS_ADDONPERIOD = 15,
        TRNSTATUS_LATE_REG = 22
    };
    Q_ENUM(TournamentStatus)

    enum TournamentType : int {
        TRNTYPE_Regular = 1,
        TRNTYPE_Satellite = 2,
        TRNTYPE_FreeRoll = 3,
        TRNTYPE_Special = 4,
        TRNTYPE_Private = 5,
        TRNTYPE_SitAndGo = 6,
        TRNTYPE_Restricted = 7,
        TRNTYPE_MultiTableSnG = 8
    };
    Q_ENUM(TournamentType)

    enum CountdownStringType : int { CST_Normal = 0, CST_MinAndSecs = 1, CST_Seconds = 2 };
    Q_ENUM(CountdownStringType)

    // Lets a placed window lie outside its reference, combined as QFlags.
    enum ScreenPositionOutside : int { SPO_None = 0, SPO_Horizontal = 1, SPO_Vertical = 2 };
    Q_ENUM(ScreenPositionOutside)

    explicit GlobalDefines(QObject* parent = nullptr);
    ~GlobalDefines() override;

    // Makes "import GlobalDefines 1.0" work in QML and the enumerations
    // usable in queued connections by their qualified names.
    static void RegisterQML();
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QFlags<GlobalDefines::ScreenPositionOutside>)

// Each reads one signed 32-bit integer and keeps it unchanged, as written by
// the integer operator.
ORVELLE_EXPORT QDataStream& operator>>(QDataStream& stream, GlobalDefines::MoneyType& value);
ORVELLE_EXPORT QDataStream& operator>>(QDataStream& stream, GlobalDefines::GameType& value);
ORVELLE_EXPORT QDataStream& operator>>(QDataStream& stream, GlobalDefines::LimitType& value);
ORVELLE_EXPORT QDataStream& operator>>(QDataStream& stream, GlobalDefines::TableType& value);
