#include "CLobbyListDB.h"

#include "Pathes.h"
#include "Singleton.h"

const QString CLobbyListDB::strTableNameTable = QStringLiteral("tbl_tablemaininfo");
const QString CLobbyListDB::strTableNameSNG = QStringLiteral("tbl_sngmaininfo");
const QString CLobbyListDB::strTableNameTourn = QStringLiteral("tbl_tournmaininfo");

void InstanceDelete(CLobbyListDB* pStore)
{
    delete pStore;
}

KV_DEFINE_SINGLETON_WITH_DELETER(CLobbyListDB, [](CLobbyListDB* p) { InstanceDelete(p); })

CLobbyListDB::CLobbyListDB() : CLocalDB(Pathes::LobbyListDB(), false, false) {}

CLobbyListDB::~CLobbyListDB() = default;

void CLobbyListDB::ConfigureConnection()
{
    // A cache the server fills again at any time, written in one transaction
    // per reply, a few hundred of them per list: with a write-ahead log a
    // commit waits for no disk, and a crash still leaves a whole store that
    // lacks at most its last replies.
    Exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    Exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
}

unsigned int CLobbyListDB::GetMaxVersion()
{
    return 3;
}

bool CLobbyListDB::CreateDBVersion(unsigned int uiVersion)
{
    switch (uiVersion) {
    case 1: return CreateTableTable();
    case 2: return CreateTableSNG();
    case 3: return CreateTableTourn();
    default: return false;
    }
}

bool CLobbyListDB::CreateTableTable()
{
    // The stored definition is compared with this text character for character.
    const QString strStatement = QStringLiteral("CREATE TABLE ") + strTableNameTable +
                                 QStringLiteral(" (\n"
                                                "  TMI_iID INTEGER PRIMARY KEY,\n"
                                                "  TMI_iTimestamp INTEGER,\n"
                                                "  TMI_cName TEXT,\n"
                                                "  TMI_cGameType CHAR(4),\n"
                                                "  TMI_cLimit CHAR(1),\n"
                                                "  TMI_cMoneyType CHAR(1),\n"
                                                "  TMI_iSmallBlind INTEGER,\n"
                                                "  TMI_iStakesLow INTEGER,\n"
                                                "  TMI_iStakesHigh INTEGER,\n"
                                                "  TMI_iMaxPlayers INTEGER\n"
                                                ")");
    return CreateTable(strStatement, strTableNameTable);
}

bool CLobbyListDB::CreateTableSNG()
{
    const QString strStatement = QStringLiteral("CREATE TABLE ") + strTableNameSNG +
                                 QStringLiteral(" (\n"
                                                "  SMI_iID INTEGER PRIMARY KEY,\n"
                                                "  SMI_iTimestamp INTEGER,\n"
                                                "  SMI_cName TEXT,\n"
                                                "  SMI_cGameType CHAR(4),\n"
                                                "  SMI_cLimit CHAR(1),\n"
                                                "  SMI_cMoneyType CHAR(1),\n"
                                                "  SMI_iBuyIn INTEGER,\n"
                                                "  SMI_iFee INTEGER,\n"
                                                "  SMI_iMaxPlayers INTEGER,\n"
                                                "  SMI_iConfigBits INTEGER\n"
                                                ")");
    return CreateTable(strStatement, strTableNameSNG);
}

bool CLobbyListDB::CreateTableTourn()
{
    const QString strStatement = QStringLiteral("CREATE TABLE ") + strTableNameTourn +
                                 QStringLiteral(" (\n"
                                                "  TRMI_iID INTEGER PRIMARY KEY,\n"
                                                "  TRMI_iTimestamp INTEGER,\n"
                                                "  TRMI_cName TEXT,\n"
                                                "  TRMI_cGameType CHAR(4),\n"
                                                "  TRMI_cLimit CHAR(1),\n"
                                                "  TRMI_cMoneyType CHAR(1),\n"
                                                "  TRMI_iBuyIn INTEGER,\n"
                                                "  TRMI_iFee INTEGER,\n"
                                                "  TRMI_iConfigBits INTEGER\n"
                                                ")");
    return CreateTable(strStatement, strTableNameTourn);
}
