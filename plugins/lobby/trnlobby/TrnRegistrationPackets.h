#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Registration for a scheduled tournament, group "TRNL": the requests the
// lobbies and the registration dialog send ("IRFT", "URFT", "CRFT"), the
// server's answers read whole through CWireReader into records, and the
// tables that turn a refusal's code into the texts of its message; and the
// prize structure "TPSR". Both tournament lobbies share these.
namespace TrnRegistrationPackets {

// Payment kinds of "CRFT".
enum EPaymentKind : quint8 {
    PK_MoneyOrFree = 0,
    PK_Points = 1,
    PK_Voucher = 2,
};

constexpr int RequestSize = 8;
constexpr int CompleteRequestSize = 21;
constexpr int PasswordSize = 12;

// "IRFT" or "URFT": the tag and the tournament id.
QByteArray BuildRequest(const char (&tag)[5], quint32 tournamentID);
// "CRFT": the password as Latin-1 bytes ("?" for what Latin-1 lacks), cut to
// twelve bytes or padded with zero bytes.
QByteArray BuildCompleteRegistration(quint32 tournamentID, quint8 paymentKind, const QString& password);

// "IRTO": the offer, 79 bytes plus the voucher name, the note and the full
// name, whose lengths it carries.
struct SOffer
{
    static constexpr int MinSize = 69;
    static constexpr int FixedSize = 79;

    quint32 tournamentID = 0;
    QString name;
    QString gameType;
    char limitType = 0;
    char moneyType = 0;
    quint32 buyIn = 0;
    quint32 pointsCost = 0;
    quint32 fee = 0;
    char accountMoneyType = 0;
    quint32 accountBalance = 0;
    quint32 exchangeRate = 0;
    quint32 pointsBalance = 0;
    bool passwordRequired = false;
    bool voucherUsable = false;
    bool voucherOffered = false;
    QString voucherName;
    QString note;
    bool hasNote = false;
    quint32 rewardPointsCost = 0;
    quint32 rewardPointsBalance = 0;
    QString fullName;

    // False under 69 bytes and whenever a length it announces runs past the
    // payload's end: such an offer is refused whole.
    static bool Read(const QByteArray& payload, SOffer& out);
};

// "IRTF" and "URTF" (exactly 12 bytes); "CRTF" (12 bytes or more, with an
// optional extra message).
struct SRefusal
{
    static constexpr int Size = 12;

    quint32 tournamentID = 0;
    QString code;
    QString extraMessage;

    static bool Read(const QByteArray& payload, SRefusal& out);
    // The extra message only when its length field is whole; a length that
    // runs past the end takes the bytes that are there.
    static bool ReadWithMessage(const QByteArray& payload, SRefusal& out);
};

// "CRTO" and "URTO" (exactly 8 bytes).
struct SDone
{
    static constexpr int Size = 8;

    quint32 tournamentID = 0;

    static bool Read(const QByteArray& payload, SDone& out);
};

// Which refusal a code came in.
enum ERefusalKind {
    RK_PreRegistration,
    RK_CompleteRegistration,
    RK_UnRegistration,
};

// What a refusal's code shows: its text's key and area, or, for "AHST"
// (already registered), nothing but the registered signal; "NQLY" and
// "NPTS" of "CRTF" take their text from the last offer (the points rule).
struct SRefusalText
{
    QString key;
    QString area;
    bool alreadyRegistered = false;
    bool pointsRule = false;
};

SRefusalText RefusalText(ERefusalKind kind, const QString& code);
// The title key of a refusal's box, in "TRNLOBBY".
QString RefusalTitleKey(ERefusalKind kind);

// "TPSR": a 21-byte head and N prize entries of 9 bytes and a text each.
struct SPrizeStructure
{
    static constexpr int HeadSize = 21;
    static constexpr int EntryHeadSize = 9;

    struct SEntry
    {
        quint16 firstPlace = 0;
        quint16 lastPlace = 0;
        qint32 amount = 0;
        QString text;
    };

    quint32 tournamentID = 0;
    quint16 totalPlayers = 0;
    quint32 prizePool = 0;
    char moneyType = 0;
    bool showRebuyCounts = false;
    quint16 rebuyCount = 0;
    quint16 addonCount = 0;
    // At most N, and only the entries that lie whole inside the payload.
    QList<SEntry> entries;

    // False under 21 bytes or for another tag.
    static bool Read(const QByteArray& payload, SPrizeStructure& out);
};

} // namespace TrnRegistrationPackets
