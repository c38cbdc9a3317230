/*
 * Turns what a table engine does outside its model into a list of records, each with raw arguments
 * and one line of text. The constructor attaches the listeners: a CSignalTap catches the dialog
 * controller's signals through Qt's meta-object system, while packets, hand history, speech,
 * sounds and message boxes have a lambda each. They build their line, partly with FormatValue, and
 * end in Record, which appends to the one shared list. The query methods filter that list without
 * changing it, so a test usually clears it after its set-up and then reads what followed.
 */
#include "CTableRecorder.h"

#include "CDealer.h"
#include "CHandHistoryModel.h"
#include "CTableDialogController.h"
#include "CTableMainWindowController.h"
#include "CTableSounds.h"
#include "CTranslationItem.h"
#include "GameDefines.h"

#include <QMetaType>

#include <algorithm>

namespace {

// Reads exactly n entries, so the array must hold that many. An empty slot is not skipped: {12,
// 255} with n = 2 gives "12 255", which keeps positions readable.
QString Cards(const quint8* cards, int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << QString::number(cards[i]);
    return list.join(QLatin1Char(' '));
}

QString Numbers(const quint32* values, int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << QString::number(values[i]);
    return list.join(QLatin1Char(' '));
}

// Works together with FormatValue, which calls it for translation items and is called back for
// each placeholder, so an item nested in another one is written out in full. A key K in area A
// with b=2 and a=1 gives K@A{a=1,b=2}; without placeholders the braces are left out.
QString FormatItem(const CTranslationItem& item)
{
    QString text;
    if (item.GetTranslationKey().isEmpty())
        text = QLatin1Char('"') + item.GetText() + QLatin1Char('"');
    else
        text = item.GetTranslationKey() + QLatin1Char('@') + item.GetTranslationArea();
    QStringList names = item.GetPlaceholders().keys();
    // Sorting fixes the order of the placeholders in the text, so equal items give equal lines
    // whatever order the container returns its keys in.
    std::sort(names.begin(), names.end());
    QStringList parts;
    for (const QString& name : names) {
        const QVariant& v = item.GetPlaceholders().value(name);
        parts << name + QLatin1Char('=') + CTableRecorder::FormatValue(v);
    }
    if (!parts.isEmpty())
        text += QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
    return text;
}

} // namespace

// Connects by method index instead of by name, so a signal added to the sender later is tapped
// without a change here. Starting at QObject's method count leaves out destroyed() and the other
// methods that QObject itself declares.
CSignalTap::CSignalTap(QObject* sender, Sink sink, QObject* parent) : QObject(parent), m_Sink(std::move(sink))
{
    const QMetaObject* meta = sender->metaObject();
    const int offset = QObject::staticMetaObject.methodCount();
    for (int i = offset; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal)
            continue;
        // Our method ids start where QObject's end, one per tapped signal.
        if (QMetaObject::connect(sender, i, this, offset + m_lstSignals.size(), Qt::DirectConnection, nullptr))
            m_lstSignals << method;
    }
}

// Receives the tapped signals. The class has no Q_OBJECT and no real slots, so the ids handed out
// in the constructor exist only here, and this override does the dispatch that moc would otherwise
// generate.
int CSignalTap::qt_metacall(QMetaObject::Call call, int id, void** args)
{
    // The base class handles its own methods and subtracts their count from the id. A negative
    // result means the call is done; otherwise 0 is the first tapped signal.
    id = QObject::qt_metacall(call, id, args);
    if (id < 0 || call != QMetaObject::InvokeMetaMethod)
        return id;
    if (id < m_lstSignals.size()) {
        const QMetaMethod& method = m_lstSignals.at(id);
        QVariantList values;
        for (int i = 0; i < method.parameterCount(); ++i) {
            // A type that was unknown to the meta-object is looked up again by name, since it may
            // have been registered in the meantime. If that fails too, an invalid QVariant keeps
            // the place, so the later arguments do not shift.
            int type = method.parameterType(i);
            if (type == QMetaType::UnknownType)
                type = QMetaType::type(method.parameterTypes().at(i).constData());
            // args[0] is the slot for the return value, so parameter i is at i + 1. QVariant
            // copies the value, because the pointers are only good during the emission.
            values << (type == QMetaType::UnknownType ? QVariant() : QVariant(type, args[i + 1]));
        }
        m_Sink(method, values);
        return -1;
    }
    // An id beyond the tapped signals is passed on reduced by their count, as the qt_metacall
    // convention asks of each class level.
    return id - m_lstSignals.size();
}

CTableRecorder::CTableRecorder(CTableMainWindowController* window, QObject* parent)
    : QObject(parent), m_ulTableID(window->GetTableID())
{
    // The tap needs the argument types by the time a signal fires. A type not registered by then
    // is recorded as an invalid QVariant and prints as empty text.
    CTableDialogController::RegisterMetaTypes();
    qRegisterMetaType<CDealer::ActionSpeech>("CDealer::ActionSpeech");
    qRegisterMetaType<CDealer::WinningHand>("CDealer::WinningHand");
    qRegisterMetaType<CTableSounds::TableSounds>("CTableSounds::TableSounds");

    // The recorder is the tap's parent, so the tap and its connections end with the recorder that
    // the lambda points to.
    new CSignalTap(
        window->GetTableDialogController(),
        [this](const QMetaMethod& method, const QVariantList& args) {
            QString name = QString::fromLatin1(method.name());
            // Seven is the length of "signal_": signal_UpdatePot is recorded as UpdatePot, the
            // name that Count, Arguments and SignalLines expect.
            if (name.startsWith(QLatin1String("signal_")))
                name = name.mid(7);
            QStringList parts;
            for (const QVariant& v : args)
                parts << FormatValue(v);
            Record(Signal, name, args, name + QLatin1Char('(') + parts.join(QLatin1String(", ")) + QLatin1Char(')'));
        },
        this);

    connect(window, &CTableMainWindowController::signal_SendToServer, this,
            [this](QByteArray group, quint8 moduleId, quint32 targetId, QByteArray payload, bool needLogin) {
                // Wrapped table packets are named by their inner tag.
                const bool wrapped = payload.startsWith("TMSG") && payload.size() >= 12;
                // In a wrapped packet bytes 0-3 are "TMSG", 4-7 the table id, 8-11 the inner tag,
                // and the body starts at 12. A "TMSG" shorter than 12 bytes has no full inner tag
                // and is treated like a plain packet, with its body from byte 4.
                const QByteArray tag = wrapped ? payload.mid(8, 4) : payload.left(4);
                const QByteArray body = wrapped ? payload.mid(12) : payload.mid(4);
                const QByteArray label = wrapped ? QByteArray(QByteArray("TMSG/") + tag) : tag;
                QString line = QStringLiteral("send %1 %2 %3 %4")
                                   .arg(QString::fromLatin1(group))
                                   .arg(moduleId)
                                   .arg(targetId)
                                   .arg(QString::fromLatin1(label));
                if (!body.isEmpty())
                    line += QLatin1Char(' ') + QString::fromLatin1(body.toHex());
                if (needLogin)
                    line += QStringLiteral(" needlogin");
                // The name is the inner tag alone, without "TMSG/". The whole payload goes first
                // in the arguments, where SentPackets looks for it.
                Record(Sent, QString::fromLatin1(tag), {payload, needLogin}, line);
            });

    CHandHistoryModel* pHistory = CHandHistoryModel::GetInstance(m_ulTableID);
    connect(pHistory, &CHandHistoryModel::signal_GamesChanged, this, [this, pHistory]() {
        // The signal brings no game with it, so the last one in the list is taken as the new one;
        // the list must not be empty when the signal fires.
        const CHandHistoryModel::SHandHistoryInfo& game = pHistory->GetGames().back();
        Record(History, QStringLiteral("AppendHistory"),
               {QByteArray(reinterpret_cast<const char*>(&game.record), sizeof game.record), game.text, game.startTime,
                game.ownHand},
               QStringLiteral("history game %1%2").arg(game.record.gameId).arg(game.ownHand ? " own" : ""));
    });

    // The dealer and the sounds are reached without a table id and their signals name no table, so
    // a recorder also takes in speech and sounds that another table causes.
    connect(CDealer::GetInstance(), &CDealer::signal_ActionSpeech, this,
            [this](CDealer::ActionSpeech speech, QString key) {
                Record(Speech, key, {int(speech)}, QStringLiteral("speech ") + key);
            });
    connect(CDealer::GetInstance(), &CDealer::signal_WinningSpeech, this,
            [this](CDealer::WinningHand hand, unsigned char rank1, unsigned char rank2) {
                Record(Speech, QStringLiteral("winning"), {int(hand), rank1, rank2},
                       QStringLiteral("speech winning %1 %2 %3").arg(int(hand)).arg(rank1).arg(rank2));
            });
    connect(CTableSounds::GetInstance(), &CTableSounds::signal_PlaySound, this,
            [this](CTableSounds::TableSounds sound, QString key) {
                Record(Sound, key, {int(sound)}, QStringLiteral("sound ") + key);
            });
    connect(window, &CTableMainWindowController::signal_ShowMessageBox, this,
            [this](CTranslationItem title, CTranslationItem text) {
                // Only the text gets into the line; the title can be checked through the
                // arguments. For a fixed text the name is empty, as there is no key.
                Record(Box, text.GetTranslationKey(), {QVariant::fromValue(title), QVariant::fromValue(text)},
                       QStringLiteral("box ") + FormatValue(QVariant::fromValue(text)));
            });
}

void CTableRecorder::Record(Kind kind, const QString& name, const QVariantList& args, const QString& line)
{
    m_lstRecords.append(SRecord{kind, name, args, line});
}

QStringList CTableRecorder::Lines() const
{
    QStringList lines;
    for (const SRecord& r : m_lstRecords)
        lines << r.line;
    return lines;
}

QStringList CTableRecorder::Lines(Kind kind) const
{
    QStringList lines;
    for (const SRecord& r : m_lstRecords) {
        if (r.kind == kind)
            lines << r.line;
    }
    return lines;
}

QStringList CTableRecorder::SignalLines(const QStringList& names) const
{
    QStringList lines;
    for (const SRecord& r : m_lstRecords) {
        if (r.kind == Signal && names.contains(r.name))
            lines << r.line;
    }
    return lines;
}

// Takes the name without "signal_" and looks at dialog signals only, so a packet or sound of the
// same name is not counted.
int CTableRecorder::Count(const QString& signalName) const
{
    return int(std::count_if(m_lstRecords.cbegin(), m_lstRecords.cend(),
                             [&](const SRecord& r) { return r.kind == Signal && r.name == signalName; }));
}

// One entry per emission, so its size equals Count() for the same name; a signal without arguments
// adds an empty list.
QList<QVariantList> CTableRecorder::Arguments(const QString& signalName) const
{
    QList<QVariantList> list;
    for (const SRecord& r : m_lstRecords) {
        if (r.kind == Signal && r.name == signalName)
            list << r.args;
    }
    return list;
}

QList<QByteArray> CTableRecorder::SentPackets() const
{
    QList<QByteArray> list;
    for (const SRecord& r : m_lstRecords) {
        if (r.kind == Sent)
            list << r.args.value(0).toByteArray();
    }
    return list;
}

// The special types are tested first, and whatever matches none of them falls through to
// QVariant's own text. Expected lines in tests depend on this output, so a change of format here
// changes them too.
QString CTableRecorder::FormatValue(const QVariant& value)
{
    using namespace GameDefines;
    const int type = value.userType();
    if (type == qMetaTypeId<DealCardStruct>()) {
        const DealCardStruct d = value.value<DealCardStruct>();
        return QStringLiteral("seat %1: %2 > %3").arg(d.seat).arg(Cards(d.cardsBefore, 7), Cards(d.cardsAfter, 7));
    }
    if (type == qMetaTypeId<ChipMoveStruct>()) {
        const ChipMoveStruct c = value.value<ChipMoveStruct>();
        QStringList amounts;
        for (int seat = 0; seat < 10; ++seat) {
            for (int pot = 0; pot < 9; ++pot) {
                // Only the non-zero ones of the 90 seat and pot pairs are listed, by seat and then
                // by pot: 50 at [3][0] gives "3>0:50".
                if (c.amounts[seat][pot] != 0)
                    amounts << QStringLiteral("%1>%2:%3").arg(seat).arg(pot).arg(c.amounts[seat][pot]);
            }
        }
        return QStringLiteral("rake %1 pots [%2] money [%3] bets [%4] amounts [%5]")
            .arg(c.rake)
            .arg(Numbers(c.pots, 9), Numbers(c.money, 10), Numbers(c.bets, 10), amounts.join(QLatin1Char(' ')));
    }
    if (type == qMetaTypeId<JackpotStruct>()) {
        const JackpotStruct j = value.value<JackpotStruct>();
        return QStringLiteral("hit %1 [%2]").arg(j.hit).arg(Numbers(j.amounts, 10));
    }
    if (type == qMetaTypeId<ActionButtonsStruct>()) {
        const ActionButtonsStruct b = value.value<ActionButtonsStruct>();
        // Each arg() fills the lowest marker left, so the order of the calls must follow the
        // numbering: area, six types, six values, then the slider and the checked index.
        return QStringLiteral("area %1 [%2 %3 %4 %5 %6 %7] [%8 %9 %10 %11 %12 %13] slider %14 %15-%16 checked %17")
            .arg(int(b.area))
            .arg(int(b.type1))
            .arg(int(b.type2))
            .arg(int(b.type3))
            .arg(int(b.type4))
            .arg(int(b.type5))
            .arg(int(b.type6))
            .arg(b.value1)
            .arg(b.value2)
            .arg(b.value3)
            .arg(b.value4)
            .arg(b.value5)
            .arg(b.value6)
            .arg(b.sliderVisible ? 1 : 0)
            .arg(b.sliderMin)
            .arg(b.sliderMax)
            .arg(b.checkedIndex);
    }
    if (type == qMetaTypeId<CTranslationItem>())
        return FormatItem(value.value<CTranslationItem>());
    if (type == QMetaType::QString)
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    if (type == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Reads the storage as an int, so an enum passed here must be stored in one.
    if (QMetaType::typeFlags(type) & QMetaType::IsEnumeration)
        return QString::number(*static_cast<const int*>(value.constData()));
    // QVariant would turn an uchar into the character with that code, so seat 2 would come out as
    // a control character instead of "2".
    if (type == QMetaType::UChar)
        return QString::number(value.value<uchar>());
    return value.toString();
}
