// The core's readers of server bytes, each called alone: the input's first
// byte chooses the reader, the rest is the payload behind the tag the reader
// expects. No mediator, window or event loop.
//
// Readers: the login answer "LGNI", the cashier information "CIN2", the
// balance "ABAL", the server's messages (player block, client message,
// tournament cancelled and prize, rating change, chat block) and the web
// session's answers "WSID" and "WSI2".
//
// Checked for every record read, besides "no crash": strings within their
// field or the payload, table ids within their slots, and a refused payload
// leaves the caller's record as it was.
#include "FuzzReaders.h"
#include "LoginPackets.h"
#include "ServerMessages.h"
#include "WebSessionPackets.h"

#include <QLoggingCategory>

using FuzzReaders::Check;
using FuzzReaders::Tagged;

// The core's log category lives with the mediator, which this target does
// not link.
Q_LOGGING_CATEGORY(lcCore, "kestrova.core")

namespace {

// Put into a record before the reader runs; if it is still there after a refusal, the reader did
// not write to that field.
const QString Kept = QStringLiteral("kept");

// ReadLoginAnswer returns its record by value, so there is no caller's record to compare. A
// truncated answer has to come back with empty fields instead.
void LoginAnswer(const QByteArray& body)
{
    const QByteArray payload = Tagged("LGNI", body);
    const LoginPackets::SLoginAnswer answer = LoginPackets::ReadLoginAnswer(payload.constData(), payload.size());
    using A = LoginPackets::SLoginAnswer;
    // Tagged has just put the right tag in front, so this kind could only mean that the reader
    // missed it.
    Check(answer.kind != A::NotLoginAnswer, "LGNI: its own tag not taken");
    if (answer.kind == A::Truncated) {
        Check(answer.tables.isEmpty() && answer.nickname.isEmpty() && answer.passwordHash.isEmpty() &&
                  answer.reason.isEmpty() && answer.question.isEmpty(),
              "LGNI: fields of a refused answer kept");
        return;
    }
    Check(answer.nickname.size() <= 12, "LGNI: nickname past its field");
    Check(answer.username.size() <= LoginPackets::LoginNameSize, "LGNI: user name past its field");
    Check(answer.passwordHash.size() <= LoginPackets::LoginHashSize, "LGNI: hash past its field");
    // Credentials imply a successful answer with sub-code "LGS3". The reverse is not demanded:
    // such an answer without credentials passes through the second half.
    Check(answer.hasCredentials == (answer.subCode == QLatin1String("LGS3") && answer.kind == A::Success) ||
              !answer.hasCredentials,
          "LGNI: credentials without LGS3");
    // A table id takes four bytes, so a 20-byte payload can hold at most 5. A table count believed
    // without the bytes behind it would show here.
    Check(answer.tables.size() * 4 <= payload.size(), "LGNI: more tables than bytes");
    for (quint32 table : answer.tables)
        Check(table != 0, "LGNI: an empty table slot taken");
    // Sizes are UTF-16 units against bytes; decoding Latin-1 or UTF-8 gives at most one unit per
    // byte, so a longer text did not come from this payload.
    Check(answer.serverText.size() <= payload.size() && answer.question.size() <= payload.size(),
          "LGNI: text past the payload");
}

void Cashier(const QByteArray& body)
{
    const QByteArray payload = Tagged("CIN2", body);
    LoginPackets::SCashierInformation info;
    // A marker the reader must leave alone when it refuses. It is compared only after a refusal,
    // so a record that really carries this value raises no false alarm.
    info.realMoney = 0xA5A5A5A5;
    const bool ok = LoginPackets::ReadCashierInformation(payload.constData(), payload.size(), &info);
    // Checked both ways: a payload one byte short or long must be refused, and one of the exact
    // size must be taken whatever its bytes are. The size includes the tag.
    Check(ok == (payload.size() == LoginPackets::CashierInformationSize), "CIN2: taken or refused against its size");
    if (!ok)
        Check(info.realMoney == 0xA5A5A5A5, "CIN2: a refused payload changed the record");
}

void Balance(const QByteArray& body)
{
    const QByteArray payload = Tagged("ABAL", body);
    // The same marker scheme as in Cashier, here on a plain number instead of a record.
    quint32 balance = 0xA5A5A5A5;
    const bool ok = LoginPackets::ReadBalanceReport(payload, &balance);
    Check(ok == (payload.size() == LoginPackets::BalanceReportSize), "ABAL: taken or refused against its size");
    if (!ok)
        Check(balance == 0xA5A5A5A5, "ABAL: a refused payload changed the balance");
}

// Runs one message reader, chosen by which from 0 to 5. Unlike the other helpers it does not call
// Tagged: data reaches the reader as the caller passed it. Each case marks one field first and
// expects the mark to survive a refusal.
void Messages(int which, const QByteArray& data)
{
    using namespace ServerMessages;
    switch (which) {
    case 0: {
        SPlayerBlock block;
        block.reason = Kept;
        if (!ReadPlayerBlock(data.constData(), data.size(), &block))
            Check(block.reason == Kept, "player block: a refused payload changed the record");
        else
            Check(block.reason.size() <= data.size(), "player block: reason past the payload");
        break;
    }
    case 1: {
        SClientMessage message;
        message.text = Kept;
        if (!ReadClientMessage(data.constData(), data.size(), &message)) {
            // rawText starts empty and is not marked, so after a refusal it must still be empty.
            Check(message.text == Kept && message.rawText.isEmpty(), "client message: a refused payload changed the record");
        } else {
            Check(message.rawText.size() <= data.size(), "client message: text past the payload");
            // The text is UTF-8 cut at the first zero byte, so it can be shorter than rawText but
            // not longer: a two-byte character becomes one unit, a four-byte one two.
            Check(message.text.size() <= message.rawText.size(), "client message: text longer than its bytes");
            // The results are dropped; the calls are here so that a crash in either function on an
            // accepted message is found.
            TableMessage(message);
            DisplayOf(message.displayType);
        }
        break;
    }
    case 2: {
        STournamentCancelled cancelled;
        // Only a refusal is checked: an accepted record holds plain numbers, with no length to
        // compare with the payload.
        cancelled.amount = 0xA5A5A5A5;
        if (!ReadTournamentCancelled(data, &cancelled))
            Check(cancelled.amount == 0xA5A5A5A5, "tournament cancelled: a refused payload changed the record");
        break;
    }
    case 3: {
        STournamentPrize prize;
        prize.voucher = Kept;
        if (!ReadTournamentPrize(data.constData(), data.size(), &prize))
            Check(prize.voucher == Kept, "tournament prize: a refused payload changed the record");
        else
            Check(prize.voucher.size() <= data.size(), "tournament prize: voucher past the payload");
        break;
    }
    case 4: {
        quint8 rating = 0xA5;
        if (!ReadRatingChange(data, &rating))
            Check(rating == 0xA5, "rating: a refused payload changed the rating");
        break;
    }
    // Takes 5, the chat block, as the caller passes nothing above that.
    default: {
        SChatBlock block;
        block.reason = Kept;
        if (!ReadChatBlock(data, &block))
            Check(block.reason == Kept, "chat block: a refused payload changed the record");
        else
            Check(block.reason.size() <= data.size(), "chat block: reason past the payload");
        break;
    }
    }
}

void WebSession(bool byLink, const QByteArray& body)
{
    WebSessionPackets::SAnswer answer;
    answer.session = Kept;
    // The tag and the reader must be chosen by the same flag, or the reader would meet the other
    // answer's tag and refuse every input.
    const QByteArray payload = Tagged(byLink ? "WSI2" : "WSID", body);
    const bool ok = byLink ? WebSessionPackets::ReadAnswerByLink(payload, &answer)
                           : WebSessionPackets::ReadAnswerById(payload.constData(), payload.size(), &answer);
    if (!ok) {
        Check(answer.session == Kept && answer.wireLink.isEmpty(), "web session: a refused answer changed the record");
        return;
    }
    Check(answer.session.size() <= WebSessionPackets::SessionSize, "web session: session past its length");
    // A QByteArray can hold zero bytes, so the size alone would not show a link that was not cut
    // at its first one.
    Check(answer.wireLink.size() <= payload.size() && !answer.wireLink.contains('\0'),
          "web session: link past the payload or its zero byte");
}

} // namespace

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzReaders::Initialize("fuzz_coreframes");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The choice below reads data[0], which an empty input does not have.
    if (size == 0)
        return 0;
    const QByteArray body = FuzzReaders::Body(data, size);
    // Eleven readers share the first byte: 25 % 11 is 3, the player block. A new reader needs a
    // larger divisor, which also sends saved inputs to other readers: 25 % 12 is 1, the cashier.
    switch (data[0] % 11) {
    case 0: LoginAnswer(body); break;
    case 1: Cashier(body); break;
    case 2: Balance(body); break;
    case 3: case 4: case 5: case 6: case 7: case 8:
        // Maps 3 to 8 onto the cases 0 to 5 of Messages.
        Messages(data[0] % 11 - 3, body);
        break;
    // Remainder 9 reads a "WSID" answer, 10 a "WSI2" answer.
    default: WebSession(data[0] % 11 == 10, body); break;
    }
    return 0;
}
