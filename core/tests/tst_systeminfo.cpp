/*
 * Checks the Linux system-info class: its machine string is empty, so its MD5 results must equal
 * the digest of empty input, written as 32 hex characters or 16 raw bytes. The first two tests use
 * instances of their own; the last one goes through the factory and expects the same object from
 * each call.
 */
#include "CSystemInfoFactory.h"
#include "CSystemInfoLinux.h"

#include <QTest>

#include <cstring>

namespace {
// RFC 1321: the digest of the empty input. No platform class gathers
// machine data, so this is every computer's machine string.
const QByteArray EmptyDigestHex("d41d8cd98f00b204e9800998ecf8427e");
} // namespace

class TestSystemInfo : public QObject
{
    Q_OBJECT

private slots:
    void machineStringIsDigestOfEmptyText();
    void writesExactlyItsBytes();
    void oneInstancePerProcess();
};

void TestSystemInfo::machineStringIsDigestOfEmptyText()
{
    const CSystemInfoLinux linux;
    QCOMPARE(QByteArray(linux.GetSystemInfoString()), QByteArray());
    char hex[32];
    linux.GetMD5HashHexString(hex);
    // The buffer holds 32 characters and no terminating zero, so the length has to be passed.
    QCOMPARE(QByteArray(hex, 32), EmptyDigestHex);
    char raw[16];
    linux.GetMD5Hash(raw);
    QCOMPARE(QByteArray(raw, 16), QByteArray::fromHex(EmptyDigestHex));
    QCOMPARE(linux.GetHardDiskVolume(), quint32(0));
    QCOMPARE(linux.GetBiosSerial(), quint32(0));
}

void TestSystemInfo::writesExactlyItsBytes()
{
    const CSystemInfoLinux info;
    // Guard bytes around the caller's buffers must stay untouched.
    char hex[40];
    std::memset(hex, '\x55', sizeof hex);
    // The digest fills positions 4 to 35, which leaves 0 to 3 and 36 to 39 as guards.
    info.GetMD5HashHexString(hex + 4);
    QCOMPARE(QByteArray(hex, 4), QByteArray(4, '\x55'));
    QCOMPARE(QByteArray(hex + 4, 32), EmptyDigestHex);
    QCOMPARE(QByteArray(hex + 36, 4), QByteArray(4, '\x55'));

    char raw[24];
    std::memset(raw, '\x55', sizeof raw);
    info.GetMD5Hash(raw + 4);
    QCOMPARE(QByteArray(raw + 4, 16), QByteArray::fromHex(EmptyDigestHex));
    QCOMPARE(QByteArray(raw, 4) + QByteArray(raw + 20, 4), QByteArray(8, '\x55'));
}

void TestSystemInfo::oneInstancePerProcess()
{
    CSystemInfoFactory* first = CSystemInfoFactory::GetInstance();
    QVERIFY(first);
    QCOMPARE(CSystemInfoFactory::GetInstance(), first);
    // Shows that the factory's object is the Linux class tested above.
    QVERIFY(dynamic_cast<CSystemInfoLinux*>(first));
    char hex[32];
    first->GetMD5HashHexString(hex);
    QCOMPARE(QByteArray(hex, 32), EmptyDigestHex);
}

QTEST_GUILESS_MAIN(TestSystemInfo)
#include "tst_systeminfo.moc"
