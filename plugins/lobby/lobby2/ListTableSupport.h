#pragma once

#include "CModelAbstractTable.h"
#include "GlobalDefines.h"

#include <QList>
#include <QString>
#include <QVariantList>

class CLobbyCenterModel;

// What the second-generation lobby's list tables and rows share.
namespace ListTableSupport {

// One column's title and relative default width; -1 keeps it hidden.
struct SColumn
{
    const char* key;
    const char* area;
    int width;
};

// The centre model of the loaded plug-in, whose filters and panels the
// tables use; null without one.
CLobbyCenterModel* Centre();
// An icon cell: the ids as a list QML can hand to a repeater.
QVariantList IconCell(const QList<int>& icons);
// The translated text of a key.
QString Translated(const QString& key, const QString& area);
// "#L# #G#": the short limit and the game, translated.
QString LimitAndGame(GlobalDefines::LimitType limit, GlobalDefines::GameType game);
// Buy-in text: "buy-in+fee", the buy-in alone, "VOUCHER" or "FREE".
QString BuyIn(GlobalDefines::MoneyType money, quint32 buyIn, quint32 fee, quint64 configBits);

// Fewer icons first; with as many, the first differing id decides.
bool IconsLess(const QList<int>& left, const QList<int>& right);
// Fixed limit 1, pot limit 2, no limit 3, anything else 0.
int LimitRank(GlobalDefines::LimitType limit);
// Text order by character code on lower-cased texts.
bool TextLess(const QString& left, const QString& right);
// A text's key in TextLess's order, compared as plain text: for a sort that
// reads each row's key once.
QString TextKey(const QString& text);

// Titles and default widths of the visible columns, by column index.
void SetHeaders(CModelAbstractTable* table, const QList<SColumn>& columns);
// Icon id i gets the picture paths[i] and the tool tip of keys[i] (area
// "LOBBY"), or none where the key is empty.
void RegisterIcons(CModelAbstractTable* table, const QList<QPair<const char*, const char*>>& icons);

// A sit-and-go's or tournament's row clicked: the tournament panel shows
// it; double-clicked: its own lobby window opens.
void ShowTournament(quint32 id);
void OpenTournament(quint32 id);

// The row leaves the table and is freed once the current turn is over.
void RemoveAndFree(CModelAbstractTable* table, quint32 id);
// The start of a list's load holds the choice; its end filters and sorts
// again and selects the player's choice while it is still shown, else the
// first row.
void LoadingListChanged(CModelAbstractTable* table, bool loading);
// While a load's rows come batch after batch with their main information,
// they are shown as they come; the last batch places them all at once, as
// a list end does. Placed one by one, each new row moved the rows a view
// shows below it: most of a load's time.
void MainInfoStreamingChanged(CModelAbstractTable* table, bool streaming);

} // namespace ListTableSupport
