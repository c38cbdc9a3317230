#pragma once

#include "CTranslationItem.h"
#include "GameDefines.h"

#include <QString>

class CGameModel;

// What the dealer says: the dealer chat messages by type, the lines of the
// players' moves and the table message of each game state, as tables of
// translation keys, areas, placeholders and the fixed English hand-history
// lines; and the builders that turn a message into a chat item and a history
// text. The engine asks the game type's hook first, then builds with these,
// fills the name, appends the history text and sends the chat line.
//
// Every builder works on copies and the model only reads: values may be null
// for the messages that read none (read as 0 otherwise), and a value that
// names a card is no card above 51.
namespace DealerTexts {

constexpr int ChatMessageTypeCount = 44;

// How the engine builds a dealer chat message type.
enum ChatBuild {
    CB_VARIANT_ONLY, // only a game type's hook makes it
    CB_KEY,          // the key alone
    CB_NUMBER,       // the key, and value 0 as a number in the placeholder
    CB_OWN           // a builder of its own (wins, level warning, deck cut ...)
};

struct SChatMessageType
{
    GameDefines::ChatMessageType type;
    ChatBuild build;
    const char* key;         // for CB_OWN the first of its keys
    const char* area;        // "PKRT" or "CORE"
    const char* placeholder; // CB_NUMBER's placeholder
    const char* history;     // the fixed English line with "#name#", or nullptr
};

// The 44 types, in the order of their values; nullptr for another value.
const SChatMessageType* ChatMessageType(int type);

// The engine's own line of a dealer chat message, without the name: false
// when it makes none (a variant-only type, or a condition of its own).
// CMT_WINS reads values 0 to 8, the other types at most values 0 to 4.
bool BuildChatMessage(const CGameModel& model, GameDefines::ChatMessageType type, const quint32* values,
                      CTranslationItem* item, QString* history);

// The name of a line: "#name#" becomes the nickname of the seat's player
// (empty for seat 255 or an empty seat) in the item, and replaces every
// "#name#" of the history text as HistoryName gives it.
void FillName(const CGameModel& model, quint8 seat, CTranslationItem* item, QString* history);

// A name from the server as the hand history writes it: every character
// that could end a line (control characters, the line and paragraph
// separators) becomes U+FFFD, so a name never forges a line of the hand or
// the separator between hands in the day file.
QString HistoryName(const QString& name);

// The line of a player's move.
enum MoveLine {
    ML_NONE,  // the move has no line at all
    ML_EMPTY, // a chat line without key or text, no history
    ML_LINE   // a key, its history text, and the amount when the move has one
};

struct SMoveLine
{
    GameDefines::MoveType move;
    const char* key; // area "PKRT"
    const char* history;
    bool amount; // "#money#" is data word 0
};

// The kind of line a move value makes; the table row when it has one.
MoveLine MoveLineKind(int move, const SMoveLine** line = nullptr);

// The line of a move, without the name; data are the move's data words
// (word 0 the amount; for MT_MUCK_SHOWN one word per card of the table's
// GetMaxPlayerCards(), the card in the low byte). False for ML_NONE.
bool BuildMoveMessage(const CGameModel& model, int move, const quint32* data, CTranslationItem* item, QString* history);

// The key (area "PKRT") of the table message of a game state; empty for a
// state without one.
QString TableMessageKey(GameDefines::GameState state);

} // namespace DealerTexts
