/*
 * Describes the hand history store as numbered schema steps and names the highest of them. Step 1
 * creates the table and step 2 puts an index on it, so they have to run in rising order. The
 * singleton's deleter goes through InstanceDelete, which destroys the object before it returns.
 */
#include "CHandHistoryDB.h"

#include "Pathes.h"
#include "Singleton.h"

const QString CHandHistoryDB::strTableName = QStringLiteral("tbl_pokertablehandhistory");
const QString CHandHistoryDB::strIndexUserGame = QStringLiteral("idx_pokertablehandhistory_user_game");

void InstanceDelete(CHandHistoryDB* pStore)
{
    delete pStore;
}

KV_DEFINE_SINGLETON_WITH_DELETER(CHandHistoryDB, [](CHandHistoryDB* p) { InstanceDelete(p); })

CHandHistoryDB::CHandHistoryDB() : CLocalDB(Pathes::HandHistoryDB(), false, false) {}

CHandHistoryDB::~CHandHistoryDB() = default;

// Equals the highest case of CreateDBVersion; a new schema step needs its case there and this
// number raised together.
unsigned int CHandHistoryDB::GetMaxVersion()
{
    return 2;
}

bool CHandHistoryDB::CreateDBVersion(unsigned int uiVersion)
{
    // A number stands for one step, not for a whole schema: 2 adds the index alone and counts on
    // the table from 1. Any other number, such as 0 or 3, gives false and changes nothing.
    switch (uiVersion) {
    case 1: return CreateTableHandHistory();
    // Without it every hand written and every table opened read the whole
    // table; stores of version 1 get it when they are next opened.
    case 2: return CreateIndexUserGame();
    default: return false;
    }
}

// SQLite keeps the column list as written, SQL remarks and line breaks included, so even a
// reworded remark would differ from the text in existing stores.
bool CHandHistoryDB::CreateTableHandHistory()
{
    // The stored definition is compared with this text character for character.
    const QString strStatement =
        QStringLiteral("CREATE TABLE ") + strTableName +
        QStringLiteral(" (\n"
                       "  PHH_iID INTEGER PRIMARY KEY, -- the primary key\n"
                       "  PHH_cUser CHAR(32), -- nick of the user which created the handhistory\n"
                       "  PHH_cTableName CHAR(40), -- name of the table\n"
                       "  PHH_iGameID INTEGER, -- id of the game\n"
                       "  PHH_iTableID INTEGER, -- id of the table\n"
                       "  PHH_iTournamentID INTEGER, -- id of the tournament\n"
                       "  PHH_cGameType CHAR(4), -- table gametype\n"
                       "  PHH_cMoneyType CHAR(1), -- table moneytype\n"
                       "  PHH_cLimitType CHAR(1), -- table limittype\n"
                       "  PHH_cTableType CHAR(1), -- table tabletype\n"
                       "  PHH_iWonMoney INTEGER, -- won money on table in table currentcy\n"
                       "  PHH_cPlayers CHAR(400), -- list of players on table seperated with \",\"\n"
                       "  PHH_iSeatCount INTEGER, -- table seatcount\n"
                       "  PHH_iCurrPlayer INTEGER, -- current playercount\n"
                       "  PHH_iStakesLow INTEGER, -- stakes low value\n"
                       "  PHH_iStakesHigh INTEGER, -- stakes high value\n"
                       "  PHH_iSmallBlind INTEGER, -- small blind value\n"
                       "  PHH_iBigBlind INTEGER, -- big blind value\n"
                       "  PHH_iTimestamp INTEGER, -- server timestamp of creation\n"
                       "  PHH_iHistoryVersion INTEGER, -- version of the stored history\n"
                       "  PHH_cHistoryText TEXT, -- handhistory text\n"
                       "  PHH_cHistoryData TEXT -- handhistory as binary data\n"
                       ")");
    return CreateTable(strStatement, strTableName);
}

bool CHandHistoryDB::CreateIndexUserGame()
{
    // An index of this name that is already there counts as success. With the user first, it
    // serves lookups by user alone too, but not by game id alone.
    return Exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ") + strIndexUserGame + QStringLiteral(" ON ") +
                strTableName + QStringLiteral(" (PHH_cUser, PHH_iGameID)"));
}
