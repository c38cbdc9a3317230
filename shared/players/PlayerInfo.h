#pragma once

#include "orvelle_global.h"

#include <QList>
#include <QString>

// Moves what the logged-in user keeps about other players between the rows
// of tbl_playerinfo, the player models and the settings synchronisation.
// GUI thread only.
namespace PlayerInfo {

// The longest notes on a player that the store keeps and the synchronisation
// exchanges; editors refuse what goes beyond.
constexpr int NotesMaxLength = 2000;

// One stored row as the synchronisation exchanges it.
struct SPlayerInfoSyncElement
{
    QString strUser;
    QString strPlayer;
    QString strNote;
    quint32 ulTagID = 0;
    quint32 ulFlags = 0;
    quint32 ulTimestamp = 0;
};

// Flag bits of PIN_iPlayerFlags.
enum EPlayerFlags : quint32 {
    PF_Buddy = 1,
    PF_BuddyBlocked = 4,
    PF_ChatBlock = 8,
};

// Applies the logged-in user's rows to the player models and the buddy list;
// false when nobody is logged in or the query fails.
ORVELLE_EXPORT bool LoadInfo();
// Writes the player's row for the logged-in user, stamped with the casino
// time, and starts the synchronisation timer.
ORVELLE_EXPORT bool SaveInfo(const QString& nickname);
// SaveInfo on the next turn of the event loop, together with every other
// player asked for in this turn, in one transaction: a buddy list of
// hundreds changes all its players at once, and each row written on its own
// waits for the disk. A player whose model is gone by then is not written.
ORVELLE_EXPORT void SaveInfoSoon(const QString& nickname);
// Updates notes, flags, rating and custom avatar of an existing row, leaving
// tag and time stamp alone.
ORVELLE_EXPORT bool UpdateInfo(const QString& nickname);
// The newest time stamp of the user's rows, 0 when none.
ORVELLE_EXPORT quint32 GetLastTimestamp(const QString& user);
// The user's rows stamped after since.
ORVELLE_EXPORT QList<SPlayerInfoSyncElement> GetSyncList(const QString& user, quint32 since);
// Inserts or updates the element's row with the element's own time stamp.
ORVELLE_EXPORT bool InsertPlayerInfo(const SPlayerInfoSyncElement& element);
// Stores rows received from the synchronisation in one transaction (all or
// none), then loads the models again; false when nothing was stored.
ORVELLE_EXPORT bool ImportSyncList(const QList<SPlayerInfoSyncElement>& elements);

} // namespace PlayerInfo
