#pragma once

#include "GlobalDefines.h"
#include "CTableSounds.h"

#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

class CGameModel;
class CSceneElement;
class CScenePixmapItem;
class CTableCustomView;

// Records the scene elements refuse.
Q_DECLARE_LOGGING_CATEGORY(lcTableScene)

// What the pot, chip, option and button elements share.
namespace TableElementHelpers {

// The table never has more than these, whatever a model claims.
constexpr int MaxSeats = 10;
constexpr int MaxPots = 9;
constexpr int MaxCards = 7;

// The money type chips and amounts are drawn in: the jackpot's at a bad-beat
// jackpot table, else the table's.
GlobalDefines::MoneyType ChipMoneyType(const CGameModel& model);

// Draws `amount` as a heap of chips on `item`, scaled like the scene and the
// layout's "chipscale", on at most "potstackscount" stack places. Without a
// view, a model or an amount the item gets an empty picture. Returns whether
// something was drawn.
bool SetHeapPicture(CScenePixmapItem& item, CTableCustomView* view, CGameModel* model, quint32 amount);

// Shows or hides a scene container of the view's layout by alias; `item`
// is any item bound to that view (the scene may be rebuilt).
void SetContainerVisible(const CSceneElement& item, const QString& alias, bool visible);
bool IsContainerVisible(const CSceneElement& item, const QString& alias);

// Plays a table sound in the window holding the view.
void PlayTableSound(CTableCustomView* view, CTableSounds::TableSounds sound);

// The screen place of a seat, "player1" to "player10"; empty without one.
QString SeatPlace(const CGameModel* model, quint8 seat);

} // namespace TableElementHelpers
