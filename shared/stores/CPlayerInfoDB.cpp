/*
 * Supplies the schema of the store that keeps players' notes and tags: two table definitions and
 * the version steps that create them. CreateDBVersion() maps a version number to one of the
 * CreateTable... methods, each of which builds its SQL text and hands it to CreateTable() with the
 * table's name. GetMaxVersion() gives the highest step that exists. The instance is a singleton,
 * deleted through InstanceDelete().
 */
#include "CPlayerInfoDB.h"

#include "Pathes.h"
#include "Singleton.h"

const QString CPlayerInfoDB::strTableNameInfo = QStringLiteral("tbl_playerinfo");
const QString CPlayerInfoDB::strTableNameTags = QStringLiteral("tbl_playertags");

void InstanceDelete(CPlayerInfoDB* pStore)
{
    delete pStore;
}

// The parameter type of the lambda picks the InstanceDelete() overload, as each store declares one
// for its own pointer type.
KV_DEFINE_SINGLETON_WITH_DELETER(CPlayerInfoDB, [](CPlayerInfoDB* p) { InstanceDelete(p); })

CPlayerInfoDB::CPlayerInfoDB() : CLocalDB(Pathes::PlayerInfoDB(), false, false) {}

CPlayerInfoDB::~CPlayerInfoDB() = default;

// Must match the highest case in CreateDBVersion(): a larger number would lead to its default
// branch, which reports failure.
unsigned int CPlayerInfoDB::GetMaxVersion()
{
    return 2;
}

// Each version adds only its own table, so a store with both tables needs step 1 and step 2. Other
// numbers, such as 0 or 3, create nothing and give false.
bool CPlayerInfoDB::CreateDBVersion(unsigned int uiVersion)
{
    switch (uiVersion) {
    case 1: return CreateTablePlayerInfo();
    case 2: return CreateTablePlayerTags();
    default: return false;
    }
}

// The key pairs the noting user with the noted player, so two users can each keep one row about
// the same player. The SQL comments belong to the compared text too.
bool CPlayerInfoDB::CreateTablePlayerInfo()
{
    // The stored definition is compared with this text character for character.
    const QString strStatement =
        QStringLiteral("CREATE TABLE ") + strTableNameInfo +
        QStringLiteral(" (\n"
                       "  PIN_cUser CHAR(32), -- the nick of the player which created the info\n"
                       "  PIN_cPlayer CHAR(32), -- nick of the player to which the info belongs\n"
                       "  PIN_cNote CHAR(60), -- note about the player\n"
                       "  PIN_iTagID INTEGER DEFAULT 0, -- foreign key to tag\n"
                       "  PIN_iPlayerFlags INTEGER DEFAULT 0, -- flags about the player\n"
                       "  PIN_iRating INTEGER DEFAULT 0, -- player's rating\n"
                       "  PIN_iCustomAvatar INTEGER DEFAULT 0, -- player's custom avatar id\n"
                       "  PIN_iLastOnline INTEGER, -- the player's last online time\n"
                       "  PIN_iTimestamp INTEGER, -- timestamp of last change\n"
                       "  PRIMARY KEY(PIN_cUser, PIN_cPlayer) -- primary key\n"
                       ")");
    return CreateTable(strStatement, strTableNameInfo);
}

// Each line break ends a "--" comment; without the last one the closing bracket would be part of
// the comment.
bool CPlayerInfoDB::CreateTablePlayerTags()
{
    const QString strStatement = QStringLiteral("CREATE TABLE ") + strTableNameTags +
                                 QStringLiteral(" (\n"
                                                "  PTG_iID INTEGER PRIMARY KEY, -- the primary key\n"
                                                "  PTG_cUser CHAR(32), -- nick of the user which created the tag\n"
                                                "  PTG_cTagName CHAR(30), -- name of the tag\n"
                                                "  PTG_cColor CHAR(6), -- color as hex string\n"
                                                "  PTG_iTimestamp INTEGER -- timestamp of last change\n"
                                                ")");
    return CreateTable(strStatement, strTableNameTags);
}
