#pragma once

#include <QString>
#include <QtGlobal>

// A card is one byte: suit * 13 + rank, rank 0 the ace, 1 to 8 the deuce to
// the nine, 9 ten, 10 jack, 11 queen, 12 king; suits hearts, spades, diamonds,
// clubs. 255 is no card, and everything above 51 counts as no card.
//
// These tables are compiled into the table plug-in and into the theme library.
// Each binary keeps its own copy: the plug-in's is hidden, so loading it beside
// the theme library never binds one library's code to the other's tables (and
// never constructs or destroys the same strings twice). The theme library
// exports its copy for its own users.
#if defined(LUMETH_LIBRARY)
#define GAMECARDS_API Q_DECL_EXPORT
#elif defined(GAMECARDS_FROM_LUMETH)
#define GAMECARDS_API Q_DECL_IMPORT
#else
#define GAMECARDS_API Q_DECL_HIDDEN
#endif

namespace GameCards {

constexpr int CardCount = 52;

// Deuce 1 ... king 12, ace 13.
extern GAMECARDS_API const unsigned char ucCardValuesAceHigh[CardCount];
// Ace 0, deuce 1 ... king 12.
extern GAMECARDS_API const unsigned char ucCardValuesAceLow[CardCount];
// Hearts 0, spades 1, diamonds 2, clubs 3.
extern GAMECARDS_API const unsigned char ucCardSuits[CardCount];

// English rank names ("ace", "two" ...), one-letter ranks ("A", "2" ... "T",
// "J", "Q", "K"), one-letter suits ("h", "s", "d", "c") and plural rank names.
extern GAMECARDS_API const QString strCardNames[CardCount];
extern GAMECARDS_API const QString strCardShortNames[CardCount];
extern GAMECARDS_API const QString strCardShortSuits[CardCount];
extern GAMECARDS_API const QString strCardNamesPlural[CardCount];

} // namespace GameCards
