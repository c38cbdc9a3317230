#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// The core's account packets: the login request and its answer, the cashier
// request and answer, the balance report and the disconnect request. Every
// received field is read through CWireReader; a record that ends early is
// refused whole.
namespace LoginPackets {

constexpr int LoginRecordSize = 71;
constexpr int LoginNameSize = 32;
constexpr int LoginHashSize = 32;
constexpr int SuccessSize = 195;                // "LGS2"
constexpr int SuccessWithCredentialsSize = 259; // "LGS3"
constexpr int FailureSize = 12;                 // "LGNF" with its reason
constexpr int PasswordChangeSize = 10;          // "PWDC" with its length field
constexpr int CashierInformationSize = 38;      // "CIN2"
constexpr int BalanceReportSize = 9;            // "ABAL"
constexpr int TableSlots = 24;

// The "LGIN" packet with its one "ULLG" record. The name field holds prefix
// and user name cut to 32 characters; the hash is cut to 32 characters.
QByteArray BuildLoginRequest(const QString& prefixedName, const QString& passwordHash, bool alreadyLoggedIn);
// "CASH" with "RQC2".
QByteArray BuildCashierRequest();
// "CONN" with "RQSD".
QByteArray BuildDisconnectRequest();

// One login answer as read from the wire.
struct SLoginAnswer
{
    enum EKind {
        NotLoginAnswer, // the payload tag is not "LGNI"
        Success,        // "LGS2" or "LGS3"
        Failure,        // "LGNF"
        PasswordChange, // "PWDC"
        OtherSubCode,   // any other sub-code
        Truncated,      // shorter than its record: refused, nothing of it used
    };

    EKind kind = NotLoginAnswer;
    QString subCode;

    // Success.
    QVector<quint32> tables; // the non-zero table ids, in order
    quint8 playerStatus = 0;
    QString nickname;
    bool chatBlocked = false;
    quint8 sex = 0;
    quint16 cartoonAvatar = 0;
    quint32 customAvatar = 0;
    bool hiddenFromBuddyList = false;
    quint8 playerRating = 0;
    quint8 vipLevel = 0;
    bool hasCredentials = false; // "LGS3": the two fields below are set
    QString username;
    QString passwordHash; // a secret: never logged, shown or written to a file

    // Failure.
    QString reason;
    QString serverText;         // "CMSG" only
    bool hasServerText = false; // false when the record ends before the text's length

    // Password change.
    QString question;
};

SLoginAnswer ReadLoginAnswer(const char* payload, int length);

struct SCashierInformation
{
    char currency = 0;
    quint32 realMoney = 0;
    quint32 playMoney = 0;
    quint32 pointsRM = 0;
    quint32 pointsPM = 0;
};
// Only a 38-byte "CIN2" is read; anything else is false.
bool ReadCashierInformation(const char* payload, int length, SCashierInformation* pInfo);

// Only a 9-byte "ABAL" is read; anything else is false.
bool ReadBalanceReport(const QByteArray& payload, quint32* pBalance);

} // namespace LoginPackets
