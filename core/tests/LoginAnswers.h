#pragma once

#include "TestPacket.h"

#include <QByteArray>
#include <QList>
#include <QTest>

// Login answers and account records as the server writes them, byte by byte,
// for the tests of the core's account side.
namespace RoomAnswers {
// A success record: the listed tables, then fields with distinct values.
inline QByteArray Success(const char* subCode, const QList<quint32>& tables, const QByteArray& nickname,
                          quint8 flags = 0x02)
{
    Bytes b;
    b.Tag("LGNI").Tag(subCode);
    for (int i = 0; i < 24; ++i)
        b.U32(quint32(tables.value(i)));
    b.U8(0xEE).U8(3).Latin1(nickname, 12).U8(flags).Raw(QByteArray(45, '\xEE'));
    b.U8(1).U16(0xFFFE).U32(0x01020304).U8(7).U8(0xEE).U8(42).Raw(QByteArray(4, '\xEE')).U8(5);
    b.Raw(QByteArray(16, '\xEE'));
    if (QByteArray(subCode) == "LGS3")
        b.Latin1("account", 32).Latin1("0123456789ABCDEF0123456789ABCDEF", 32);
    return b;
}

inline QByteArray Failure(const char* reason)
{
    return Bytes().Tag("LGNI").Tag("LGNF").Tag(reason);
}

inline QByteArray ServerMessage(quint16 length, const QByteArray& text)
{
    return Bytes().Tag("LGNI").Tag("LGNF").Tag("CMSG").U16(length).Raw(text);
}

inline QByteArray PasswordChange(quint16 length, const QByteArray& text)
{
    return Bytes().Tag("LGNI").Tag("PWDC").U16(length).Raw(text);
}

inline QByteArray Cashier()
{
    return Bytes()
        .Tag("CIN2")
        .Raw(QByteArray(12, '\xEE'))
        .U8('R')
        .U32(123456)
        .U32(7000)
        .Raw(QByteArray(5, '\xEE'))
        .U32(88)
        .U32(99);
}

// Cashier records of every length that matters: only the 38-byte "CIN2" is
// taken. Columns "payload" and "accepted".
inline void CashierRows()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("38 bytes") << Cashier() << true;
    QTest::newRow("37 bytes") << Cashier().left(37) << false;
    QTest::newRow("39 bytes") << Cashier() + "x" << false;
    QTest::newRow("CINA") << Cashier().replace(0, 4, "CINA") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

} // namespace RoomAnswers
