/*
 * Turns the text script of a hand into a list of functions that build its packets. ReadScriptFile
 * goes through the lines once, sets the limit and the button on a shared CHandScript and adds one
 * function per packet line. No packet is built while reading. The functions must be called in file
 * order and once each, because the builder counts its move id up as they run, and the table should
 * have handled one packet before the next is built.
 */
#pragma once

// The room's scripted hands (localroom/hands/*.hand) read into
// table packets with the tests' own hand builder (HandScript.h), so a test
// can play the very hands the local room deals. The format is described in
// localroom/handdealer.py, the room's reader of the same files.

#include "HandScript.h"

#include <QFile>
#include <QList>
#include <QMap>
#include <QStringList>

#include <functional>
#include <memory>

namespace HandScript {

// The steps share ownership of the builder, but the builder only refers to the fixture's table, so
// the table must outlive them.
struct SScriptFile
{
    QByteArray gameCode; // "HOLD", "BADU" ...
    // One builder per packet, called in order while the hand is fed: the
    // pot's bets are read from the model at that time, as the room sends them.
    QList<std::function<QByteArray()>> steps;
    QString error; // empty when the whole file was read
};

// "-" stands for no seat, 255. A missing word or one that is not a number reads as seat 0.
inline quint8 ScriptSeat(const QString& word)
{
    return word == QLatin1String("-") ? 255 : quint8(word.toUInt());
}

// Reads a script and builds its packets for the fixture's table. The header
// must be the one CHandScript deals (table "Aldebaran", blinds 25/50, ann,
// bob and cy at seats 0, 2 and 4 with 1000, 2000 and 1500).
inline SScriptFile ReadScriptFile(const QString& path, CTableFixture& table)
{
    static const QMap<QString, MoveType> moves = {
        {"fold", MT_FOLD},       {"check", MT_CHECK},         {"call", MT_CALL},
        {"bet", MT_BET},         {"raise", MT_RAISE},         {"post_bb", MT_POST_BB},
        {"post_sb", MT_POST_SB}, {"post_ante", MT_POST_ANTE}, {"bringin", MT_BRINGIN},
        {"complete", MT_COMPLETE}, {"show", MT_SHOW},         {"muck_shown", MT_MUCK_SHOWN},
        {"muck_hidden", MT_MUCK_HIDDEN}, {"change_cards", MT_CHANGE_CARDS}, {"muck", MT_MUCK}};
    // Static, as are the states below, because the steps look their names up when they run, after
    // ReadScriptFile has returned.
    static const QMap<QString, quint16> deals = {
        {"down_cards", DT_DOWN_CARDS}, {"flop", DT_FLOP}, {"turn", DT_TURN}, {"river", DT_RIVER},
        {"seventh_street", DT_SEVENTH_STREET}, {"community_card", DT_COMMUNITY_CARD},
        {"reveal_selected", DT_REVEAL_SELECTED}};
    static const QMap<QString, GameState> states = {
        {"round_1", GS_ROUND_1}, {"round_2", GS_ROUND_2}, {"round_3", GS_ROUND_3}, {"round_4", GS_ROUND_4},
        {"draw_1", GS_DRAW_1},   {"draw_2", GS_DRAW_2},   {"draw_3", GS_DRAW_3},   {"showdown", GS_SHOWDOWN},
        {"card_choice", GS_CARD_CHOICE}, {"game_finished", GS_GAME_FINISHED}};
    // Compared with a line's words joined by single spaces, so extra blanks in the script do not
    // matter.
    static const QStringList header = {"table Aldebaran", "blinds 25 50", "player 0 ann 1000", "player 2 bob 2000",
                                       "player 4 cy 1500"};

    SScriptFile out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.error = QStringLiteral("cannot read ") + path;
        return out;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    std::shared_ptr<CHandScript> script;
    for (int i = 0; i < lines.size(); ++i) {
        // Only a '#' at the start of a line makes a comment; further in, it begins a card number
        // such as "#254".
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The words before the first '|' are the command, and taking them off leaves only the card
        // groups. "deal down_cards next 2 | 0: Ah Kd | 2: #254 #254" gives next seat 2 and dealt
        // cards "Ah Kd" for seat 0 and "#254 #254" for seat 2. A draw's group has no seat number;
        // its step reads the group itself and ignores this map.
        QStringList groups = line.split(QLatin1Char('|'));
        const QStringList words = groups.takeFirst().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString key = words.value(0);
        const int next = words.indexOf(QStringLiteral("next"));
        const quint8 nextSeat = next >= 0 ? ScriptSeat(words.value(next + 1)) : 255;
        QMap<int, QString> dealt;
        for (const QString& group : groups)
            dealt.insert(group.section(QLatin1Char(':'), 0, 0).trimmed().toInt(),
                         group.section(QLatin1Char(':'), 1).trimmed());
        if (key == QLatin1String("game")) {
            out.gameCode = words.value(1).toLatin1();
            script = std::make_shared<CHandScript>(table, out.gameCode.constData());
        } else if (key == QLatin1String("table") || key == QLatin1String("blinds") || key == QLatin1String("player")) {
            // Tested before the check for a builder, so these lines may stand above the game line.
            if (!header.contains(words.join(QLatin1Char(' '))))
                out.error = QStringLiteral("line %1: a header the builder does not deal").arg(i + 1);
        } else if (script && key == QLatin1String("limit") && QStringLiteral("NPF").contains(words.value(1)) &&
                   words.value(1).size() == 1) {
            // The length check is needed because "NPF" also contains the empty string and "PF".
            // With another limit word the line ends in the last branch as an error.
            script->SetLimit(words.value(1).at(0).toLatin1());
        } else if (script && key == QLatin1String("button")) {
            script->SetButton(ScriptSeat(words.value(1)));
        } else if (!script) {
            out.error = QStringLiteral("line %1: no game line before the steps").arg(i + 1);
        } else if (key == QLatin1String("start")) {
            // The packet is built when the step runs, so limit and button lines take effect even
            // if they stand below the start line.
            out.steps << [=] { return script->GameStart(); };
        } else if (key == QLatin1String("move") && moves.contains(words.value(2)) && next > 2) {
            const MoveType move = moves.value(words.value(2));
            // The words between the move's name and "next": "move 2 raise 150 next 4" gives the
            // amount 150, "move 0 call next 2" gives none and so 0, and for a show they are the
            // cards. The condition next > 2 keeps the length from going negative, which would take
            // all the words to the end of the line.
            const QStringList rest = words.mid(3, next - 3);
            out.steps << [=] { return (move == MT_SHOW ? script->Move(ScriptSeat(words.value(1)), nextSeat, move, 0, rest.join(' '))
                                            : script->Move(ScriptSeat(words.value(1)), nextSeat, move,
                                                           rest.isEmpty() ? 0 : rest.first().toUInt())); };
        } else if (key == QLatin1String("deal") && deals.contains(words.value(1))) {
            out.steps << [=] { return script->Deal(deals.value(words.value(1)), nextSeat, dealt); };
        } else if (key == QLatin1String("draw")) {
            out.steps << [=] { return script->Draw(ScriptSeat(words.value(1)), nextSeat, groups.value(0).trimmed()); };
        } else if (key == QLatin1String("state") && states.contains(words.value(1))) {
            out.steps << [=] { return script->State(states.value(words.value(1)), ScriptSeat(words.value(2))); };
        } else if (key == QLatin1String("pot")) {
            // Only the pot's total comes from the script; the bets are those the model holds when
            // the step runs, so the moves before it must have reached the table.
            out.steps << [=] { return script->ChipsToPot(words.value(1).toUInt()); };
        } else if (key == QLatin1String("showdown")) {
            out.steps << [=] { return script->Showdown(ScriptSeat(words.value(1)), quint8(words.value(2).toUInt())); };
        } else if (key == QLatin1String("win")) {
            out.steps << [=] { return script->PotWinner(ScriptSeat(words.value(1)), words.value(2).toUInt(),
                                             words.mid(3).join(QLatin1Char(' '))); };
        } else {
            // Also reached by a known command with an unknown move, deal or state name, and by a
            // move without "next".
            out.error = QStringLiteral("line %1: %2").arg(i + 1).arg(line);
        }
        // Reading stops at the first error, but the steps gathered so far stay in the result, so a
        // caller has to look at error before playing them.
        if (!out.error.isEmpty())
            return out;
    }
    return out;
}

} // namespace HandScript
