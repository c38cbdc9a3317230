// The account packets against their wire layout, built byte by byte.
#include "LoginAnswers.h"
#include "LoginPackets.h"
#include "TestPacket.h"

#include <QTest>

#include <algorithm>
#include <cstring>
#include <memory>

using namespace LoginPackets;
using namespace RoomAnswers;

namespace {
// Gives the 32-byte name field the tests expect; a shorter text such as "p" still fills the whole
// field, or the 84-byte total checked in loginRequest would not come out.
QByteArray Name(const QByteArray& text)
{
    return Bytes().Latin1(text, 32);
}

// Reads from a buffer of exactly n bytes, so a read past its end is a fault
// the sanitizer reports.
SLoginAnswer ReadExactly(const QByteArray& bytes, int n)
{
    // A length of 0 still allocates one byte, and then nothing is copied into it. The caller must
    // keep n within bytes.size(), because the copy below reads n bytes from there.
    std::unique_ptr<char[]> buffer(new char[size_t(std::max(n, 1))]);
    std::memcpy(buffer.get(), bytes.constData(), size_t(n));
    // The buffer is freed on return, so the answer has to own its strings and tables; a field
    // pointing into the payload would dangle by the time a test compares it.
    return ReadLoginAnswer(buffer.get(), n);
}
} // namespace

// Qt Test runs each private slot as a test and calls the slot with the same name plus "_data"
// first to fill its table. The test body then runs once per row, and its QFETCH names and types
// must match the columns added there.
class TestLoginPackets : public QObject
{
    Q_OBJECT

private slots:
    void loginRequest_data();
    void loginRequest();
    void fixedRequests();
    void successRecord_data();
    void successRecord();
    void failureAndPasswordChange_data();
    void failureAndPasswordChange();
    void everyPrefixIsRefused_data();
    void everyPrefixIsRefused();
    void cashierInformation_data();
    void cashierInformation();
    void balanceReport_data();
    void balanceReport();
};

void TestLoginPackets::loginRequest_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hash");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QByteArray>("nameField");
    QTest::addColumn<QByteArray>("hashField");

    const QString hash = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
    // The hash field is 33 bytes wide: 32 hex digits and a closing zero byte, which stays even
    // when a longer hash is cut.
    const QByteArray hashField = hash.toLatin1() + QByteArray(1, '\0');
    QTest::newRow("prefix and name") << "kvplayer" << hash << false << Name("kvplayer") << hashField;
    QTest::newRow("already logged in") << "kvplayer" << hash << true << Name("kvplayer") << hashField;
    // 26 letters, 10 digits and 4 more letters make 40 characters; the first 32 end at the digit
    // 5.
    const QString forty = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789WXYZ");
    // A name that fills the field leaves no room for a terminator, so the expected bytes are the
    // bare 32 characters.
    QTest::newRow("40 characters, cut, no zero byte")
        << forty << hash << false << forty.left(32).toLatin1() << hashField;
    QTest::newRow("exactly 32") << forty.left(32) << hash << false << forty.left(32).toLatin1() << hashField;
    QTest::newRow("longer hash cut to 32") << "p" << hash + QStringLiteral("XYZ") << false << Name("p") << hashField;
    // In Latin-1 the accented letter is the single byte E9. UTF-8 would need two bytes and would
    // not match the expected field.
    QTest::newRow("latin-1 name") << QStringLiteral("Jos\u00e9") << hash << false << Name("Jos\xe9") << hashField;
}

void TestLoginPackets::loginRequest()
{
    QFETCH(QString, name);
    QFETCH(QString, hash);
    QFETCH(bool, loggedIn);
    QFETCH(QByteArray, nameField);
    QFETCH(QByteArray, hashField);

    const QByteArray packet = BuildLoginRequest(name, hash, loggedIn);
    const QByteArray expected = TestPacket("LGIN", 0, 0)
                                    .Sub(Bytes().Tag("ULLG").Raw(nameField).Raw(hashField).U8(loggedIn ? 1 : 0).U8(0))
                                    .Build();
    // 13 bytes come before the record, which has 4 for the tag, 32 for the name, 33 for the hash
    // and two single bytes: 13 + 71 = 84. The flag's offset in the record follows from the same
    // sum, 4 + 32 + 33 = 69.
    QCOMPARE(packet.size(), 84);
    QCOMPARE(packet.toHex(), expected.toHex());
    // The record's own offsets: byte 69 of the record is the logged-in flag.
    QCOMPARE(quint8(packet.at(13 + 69)), quint8(loggedIn ? 1 : 0));
}

void TestLoginPackets::fixedRequests()
{
    const QByteArray cashier = BuildCashierRequest();
    // The same 13 leading bytes plus a bare four-byte tag, with no fields after it.
    QCOMPARE(cashier.size(), 17);
    QCOMPARE(cashier.toHex(), TestPacket("CASH", 0, 0).Sub(Bytes().Tag("RQC2")).Build().toHex());
    QCOMPARE(BuildDisconnectRequest().toHex(), TestPacket("CONN", 0, 0).Sub(Bytes().Tag("RQSD")).Build().toHex());
}

void TestLoginPackets::successRecord_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QList<quint32>>("tables");
    QTest::addColumn<bool>("chatBlocked");
    QTest::addColumn<bool>("credentials");

    // Zero marks an empty slot: {0, 7, 0, 9} must come out as {7, 9}, in slot order.
    QTest::newRow("LGS2, two tables among empty slots")
        << Success("LGS2", {0, 7, 0, 9}, "nick") << "nick" << QList<quint32>{7, 9} << true << false;
    // No zero byte ends this nickname, so the reader has to stop by count instead of running on
    // into the next field.
    QTest::newRow("LGS2, 12 letters without zero byte")
        << Success("LGS2", {}, "abcdefghijkl") << "abcdefghijkl" << QList<quint32>{} << true << false;
    QTest::newRow("LGS2, every slot used")
        << Success("LGS2", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}, "n")
        << "n" << QList<quint32>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}
        << true << false;
    // 0xFD is 11111101 in binary: every bit except bit 1 is set, so a reader testing any other bit
    // for the chat block would fail here.
    QTest::newRow("LGS2, flags without bit 1")
        << Success("LGS2", {}, "nick", 0xFD) << "nick" << QList<quint32>{} << false << false;
    QTest::newRow("LGS3") << Success("LGS3", {5}, "nick") << "nick" << QList<quint32>{5} << true << true;
    // Bytes after the fixed record do not make it invalid; the nine extra ones must be ignored.
    QTest::newRow("LGS2 with bytes appended")
        << Success("LGS2", {5}, "nick") + QByteArray(9, 'x') << "nick" << QList<quint32>{5} << true << false;
}

void TestLoginPackets::successRecord()
{
    QFETCH(QByteArray, payload);
    QFETCH(QString, nickname);
    QFETCH(QList<quint32>, tables);
    QFETCH(bool, chatBlocked);
    QFETCH(bool, credentials);

    const SLoginAnswer answer = ReadExactly(payload, payload.size());
    QCOMPARE(answer.kind, SLoginAnswer::Success);
    QCOMPARE(answer.nickname, nickname);
    QCOMPARE(answer.tables.toList(), tables);
    QCOMPARE(answer.chatBlocked, chatBlocked);
    // From here to the VIP level the expected values are the same for every row, so they must hold
    // for both LGS2 and LGS3.
    QCOMPARE(answer.playerStatus, quint8(3));
    QCOMPARE(answer.sex, quint8(1));
    QCOMPARE(answer.cartoonAvatar, quint16(0xFFFE));
    // All four bytes differ, so a wrong byte order or a shifted offset changes the value.
    QCOMPARE(answer.customAvatar, quint32(0x01020304));
    QCOMPARE(answer.hiddenFromBuddyList, true);
    QCOMPARE(answer.playerRating, quint8(42));
    QCOMPARE(answer.vipLevel, quint8(5));
    QCOMPARE(answer.hasCredentials, credentials);
    // Only LGS3 carries the account name and hash; for LGS2 both must stay empty.
    QCOMPARE(answer.username, credentials ? QStringLiteral("account") : QString());
    QCOMPARE(answer.passwordHash, credentials ? QStringLiteral("0123456789ABCDEF0123456789ABCDEF") : QString());
}

void TestLoginPackets::failureAndPasswordChange_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("hasServerText");
    QTest::addColumn<QString>("text");

    QTest::newRow("WRNG") << Failure("WRNG") << int(SLoginAnswer::Failure) << "WRNG" << false << "";
    QTest::newRow("CBLK") << Failure("CBLK") << int(SLoginAnswer::Failure) << "CBLK" << false << "";
    // One byte after the record is too little for the text's length, yet the answer is still a
    // failure with its reason, only without server text.
    QTest::newRow("CMSG without its length")
        << Failure("CMSG") + "x" << int(SLoginAnswer::Failure) << "CMSG" << false << "";
    QTest::newRow("CMSG") << ServerMessage(5, "hello") << int(SLoginAnswer::Failure) << "CMSG" << true << "hello";
    // The stated length is capped by what arrived: 500 is claimed, five bytes are there, and
    // "hello" is the result.
    QTest::newRow("CMSG longer than the payload")
        << ServerMessage(500, "hello") << int(SLoginAnswer::Failure) << "CMSG" << true << "hello";
    // The size 9 is passed explicitly because building the array from the literal alone would stop
    // at its embedded zero byte.
    QTest::newRow("CMSG ends at a zero byte")
        << ServerMessage(9, QByteArray("hel\0lo tx", 9)) << int(SLoginAnswer::Failure) << "CMSG" << true << "hel";
    // Here the length is shorter than the data: 5 of the 8 letters count, so "XYZ" is dropped.
    QTest::newRow("PWDC, five letters") << PasswordChange(5, "colorXYZ") << int(SLoginAnswer::PasswordChange) << ""
                                        << false << "color";
    QTest::newRow("PWDC longer than the payload")
        << PasswordChange(300, "pet?") << int(SLoginAnswer::PasswordChange) << "" << false << "pet?";
    QTest::newRow("other sub-code") << QByteArray("LGNIXXXX") << int(SLoginAnswer::OtherSubCode) << "" << false << "";
    // Only the leading tag is changed, so an otherwise complete success record must be turned down
    // on that tag alone.
    QTest::newRow("not a login answer") << Success("LGS2", {}, "n").replace(0, 4, "LGNX")
                                        << int(SLoginAnswer::NotLoginAnswer) << "" << false << "";
}

void TestLoginPackets::failureAndPasswordChange()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, kind);
    QFETCH(QString, reason);
    QFETCH(bool, hasServerText);
    QFETCH(QString, text);

    const SLoginAnswer answer = ReadExactly(payload, payload.size());
    QCOMPARE(int(answer.kind), kind);
    QCOMPARE(answer.reason, reason);
    QCOMPARE(answer.hasServerText, hasServerText);
    // The text column serves two fields: the question for a password change, the server's text for
    // every other kind.
    QCOMPARE(kind == SLoginAnswer::PasswordChange ? answer.question : answer.serverText, text);
}

void TestLoginPackets::everyPrefixIsRefused_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("recordSize");

    QTest::newRow("LGS2") << Success("LGS2", {7, 9}, "nick") << SuccessSize;
    QTest::newRow("LGS3") << Success("LGS3", {7, 9}, "nick") << SuccessWithCredentialsSize;
    QTest::newRow("LGNF") << Failure("WRNG") << FailureSize;
    QTest::newRow("LGNF CMSG") << ServerMessage(5, "hello") << FailureSize;
    QTest::newRow("PWDC") << PasswordChange(5, "color") << PasswordChangeSize;
}

void TestLoginPackets::everyPrefixIsRefused()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, recordSize);

    // The full payload gives the reference that the longer prefixes are compared with, so the loop
    // can stop one byte short of it.
    const SLoginAnswer whole = ReadExactly(payload, payload.size());
    QVERIFY(whole.kind != SLoginAnswer::Truncated);
    for (int n = 0; n < payload.size(); ++n) {
        const SLoginAnswer answer = ReadExactly(payload, n);
        // Fewer than four bytes cannot hold the leading tag, so the data is not recognised as a
        // login answer at all.
        if (n < 4) {
            QCOMPARE(answer.kind, SLoginAnswer::NotLoginAnswer);
        } else if (n < recordSize) {
            // This includes lengths 4 to 7, where the tag is complete but the sub-code is not:
            // they count as truncated, not as another sub-code. The message names the failing
            // length.
            QVERIFY2(answer.kind == SLoginAnswer::Truncated, qPrintable(QString::number(n)));
            // Nothing of a refused record is handed on.
            QVERIFY(answer.nickname.isEmpty() && answer.tables.isEmpty() && answer.reason.isEmpty());
            QVERIFY(answer.passwordHash.isEmpty() && answer.question.isEmpty());
        } else {
            // Past the fixed record only a counted text is cut short.
            QCOMPARE(answer.kind, whole.kind);
            QCOMPARE(answer.reason, whole.reason);
        }
    }
}

void TestLoginPackets::cashierInformation_data()
{
    // The rows come from a shared helper, which has to add the columns "payload" and "accepted"
    // fetched by the test.
    CashierRows();
}

void TestLoginPackets::cashierInformation()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, accepted);

    SCashierInformation info;
    // A starting value of 1 shows that a refused payload leaves the caller's structure untouched;
    // a zero could not be told from a reset.
    info.realMoney = 1;
    QCOMPARE(ReadCashierInformation(payload.constData(), payload.size(), &info), accepted);
    QCOMPARE(info.realMoney, accepted ? 123456u : 1u);
    if (accepted) {
        QCOMPARE(info.currency, 'R');
        QCOMPARE(info.playMoney, 7000u);
        QCOMPARE(info.pointsRM, 88u);
        QCOMPARE(info.pointsPM, 99u);
    }
}

void TestLoginPackets::balanceReport_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("accepted");

    // Four bytes of tag, one byte and a 32-bit balance make 9. The length must match exactly, so
    // one byte more is refused as well as one less, unlike the login records.
    const QByteArray report = Bytes().Tag("ABAL").U8(0xEE).U32(5000);
    QTest::newRow("9 bytes") << report << true;
    QTest::newRow("8 bytes") << report.left(8) << false;
    QTest::newRow("10 bytes") << report + "x" << false;
}

void TestLoginPackets::balanceReport()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, accepted);

    quint32 balance = 1;
    QCOMPARE(ReadBalanceReport(payload, &balance), accepted);
    QCOMPARE(balance, accepted ? 5000u : 1u);
}

QTEST_GUILESS_MAIN(TestLoginPackets)
#include "tst_loginpackets.moc"
