#pragma once

#include <QByteArray>
#include <QString>

// The password change request and the server's refusal of it. The request is
// built through CWireWriter, the refusal read through CWireReader.
namespace PasswordChangePackets {

constexpr int NameSize = 32;
constexpr int HashSize = 32;
constexpr int RecordHeaderSize = 102; // tag, three text fields, answer length
// The longest answer the record can carry: the packet around it must still
// fit one frame to the server.
int MaxAnswerBytes();

// Whether a text goes into a Latin-1 field unchanged: every character has its
// own byte.
bool IsLatin1(const QString& text);

// The "LGIN" packet with its one "PWLG" record. Texts are written as Latin-1
// into their fields; the caller makes sure they fit (name and hashes at most
// 32 bytes, the answer at most MaxAnswerBytes()).
QByteArray BuildRequest(const QString& username, const QString& currentHash, const QString& newHash,
                        const QString& answer);

enum class ERefusal {
    WrongAnswer, // "QBAD"
    Other,       // "PBAD", any other code, and a record too short for a code
};
// Reads the code at bytes 4 to 7 of a "PWCF" payload.
ERefusal ReadRefusal(const QByteArray& payload);

} // namespace PasswordChangePackets
