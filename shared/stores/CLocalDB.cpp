#include "CLocalDB.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlRecord>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString strDBInfoTable = QStringLiteral("tbl_dbinfo");
const QString strDBInfoKey = QStringLiteral("DBI_cKey");
const QString strDBInfoValue = QStringLiteral("DBI_cValue");
const QString strVersionKey = QStringLiteral("version");
// Statements kept per store: the builders make a few dozen distinct texts at
// most; past this the kept ones are dropped, so odd callers cannot grow it.
constexpr int iMaxPreparedStatements = 64;

Q_LOGGING_CATEGORY(lcStores, "kestrova.stores")

// SQLite's own files beside a database; a journal left from the damaged file
// would otherwise be played back into the fresh one.
const char* const SideFiles[] = {"-journal", "-wal", "-shm"};
// More set-aside files of one store on one day than anyone keeps.
constexpr int iMaxSetAsideNumber = 999;

bool IsPresent(const QFileInfo& info)
{
    // A link that leads nowhere is there too.
    return info.exists() || info.isSymLink();
}

bool IsPresent(const QString& strPath)
{
    return IsPresent(QFileInfo(strPath));
}

// Moves the entry itself, whatever it is: a link, a pipe or a folder too.
bool MoveEntry(const QString& strFrom, const QString& strTo)
{
    return std::rename(QFile::encodeName(strFrom).constData(), QFile::encodeName(strTo).constData()) == 0;
}

// "root (user id 0)", or the bare id of a user the system does not name.
QString UserText(uid_t uid)
{
    std::vector<char> buffer(16384);
    struct passwd entry;
    struct passwd* pFound = nullptr;
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &pFound) == 0 && pFound && pFound->pw_name)
        return QStringLiteral("%1 (user id %2)").arg(QString::fromLocal8Bit(pFound->pw_name)).arg(uid);
    return QStringLiteral("user id %1").arg(uid);
}

// The system's reason for errno iError on strPath; for a refused permission
// also whose the entry is and who asks, which is what the player can mend.
QString SystemReason(int iError, const QString& strPath)
{
    QString strReason = qt_error_string(iError);
    if (iError != EACCES && iError != EPERM)
        return strReason;
    struct stat status;
    if (::stat(QFile::encodeName(strPath).constData(), &status) == 0)
        strReason += QStringLiteral(": %1 belongs to %2 with mode %3, and the program runs as %4")
                         .arg(QDir::toNativeSeparators(QDir::cleanPath(strPath)), UserText(status.st_uid))
                         .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'))
                         .arg(UserText(geteuid()));
    return strReason;
}

// Whether this process, as it runs now, may write (or, with iMode, search)
// the entry: asked with its effective rights, which are what an open uses.
bool MayAccess(const QString& strPath, int iMode)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(strPath).constData(), iMode, AT_EACCESS) == 0;
}

bool MayWriteFolder(const QString& strFolder)
{
    return MayAccess(strFolder, W_OK | X_OK);
}

// What stands at strPath when it is no regular file, for the player; empty
// for a regular file (through links too) and for nothing at all. Only looks:
// a pipe is never opened.
QString NotAFileKind(const QString& strPath)
{
    const QByteArray baPath = QFile::encodeName(strPath);
    struct stat status;
    if (::stat(baPath.constData(), &status) != 0) {
        const int iError = errno;
        struct stat link;
        if (iError == ENOENT && ::lstat(baPath.constData(), &link) == 0)
            return QStringLiteral("a link that leads nowhere");
        return QString();
    }
    if (S_ISREG(status.st_mode))
        return QString();
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("a pipe");
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("a folder");
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(status.st_mode))
        return QStringLiteral("a socket");
    return QStringLiteral("no file");
}

// Why SQLite must not open the store at strPath: something that is no file
// in its place or in the place of one of its own files beside it. SQLite
// would wait for ever on a pipe there, for a writer that never comes.
QString NotAFileReason(const QString& strPath)
{
    const QString strKind = NotAFileKind(strPath);
    if (!strKind.isEmpty())
        return QStringLiteral("it is %1, not a file").arg(strKind);
    for (const char* pSuffix : SideFiles) {
        const QString strSide = strPath + QLatin1String(pSuffix);
        const QString strSideKind = NotAFileKind(strSide);
        if (!strSideKind.isEmpty())
            return QStringLiteral("%1 beside it is %2, not a file")
                .arg(QDir::toNativeSeparators(QDir::cleanPath(strSide)), strSideKind);
    }
    return QString();
}

// The first folder on the way to strPath that this process may not search,
// with why; empty when every one may be searched.
QString SearchFailure(const QString& strPath)
{
    const QString strClean = QDir::cleanPath(QFileInfo(strPath).absoluteFilePath());
    int iSlash = strClean.indexOf(QLatin1Char('/'), 1);
    while (iSlash > 0) {
        const QString strFolder = strClean.left(iSlash);
        if (!MayAccess(strFolder, X_OK) && errno == EACCES)
            return QStringLiteral("a folder on its path cannot be searched: ") + SystemReason(EACCES, strFolder);
        iSlash = strClean.indexOf(QLatin1Char('/'), iSlash + 1);
    }
    return QString();
}

// Stored definitions are compared character for character: keep this text.
const QString strCreateDBInfo =
    QStringLiteral("CREATE TABLE tbl_dbinfo (  DBI_cKey CHAR(30) PRIMARY KEY, -- key of the dbinfo entry\n"
                   "  DBI_cValue CHAR(1024) -- value for the dbinfo entry\n"
                   ")");

QString Quoted(const QString& strName)
{
    return QLatin1Char('"') + strName + QLatin1Char('"');
}

// Values go in as their text, as the stored files have always held them; a
// byte array stays as it is, since its text form would lose bytes.
QVariant BindValue(const QVariant& vValue)
{
    if (vValue.userType() == QMetaType::QByteArray)
        return vValue;
    QString strText = vValue.toString();
    if (strText.isNull())
        strText = QLatin1String("");
    return strText;
}

bool AllPlainNames(const QList<QString>& lNames)
{
    for (const QString& strName : lNames) {
        if (!CLocalDB::IsPlainName(strName))
            return false;
    }
    return true;
}

// " WHERE a=? AND b=?" with the values appended to rlValues in the same order.
bool BuildConditions(const QHash<QString, QVariant>& hConditions, QString& rstrText, QVariantList& rlValues)
{
    QStringList lParts;
    for (auto it = hConditions.constBegin(); it != hConditions.constEnd(); ++it) {
        if (!CLocalDB::IsPlainName(it.key()))
            return false;
        lParts << Quoted(it.key()) + QStringLiteral("=?");
        rlValues << it.value();
    }
    if (!lParts.isEmpty())
        rstrText = QStringLiteral(" WHERE ") + lParts.join(QStringLiteral(" AND "));
    return true;
}

bool Prepare(QSqlQuery& rQuery, const QString& strStatement, const QVariantList& lValues)
{
    if (!rQuery.prepare(strStatement))
        return false;
    for (const QVariant& vValue : lValues)
        rQuery.addBindValue(BindValue(vValue));
    return true;
}
} // namespace

CLocalDB::CLocalDB(const QString& strPath, bool bShipped, bool bUnversioned)
    : m_bShipped(bShipped), m_bUnversioned(bUnversioned), m_strPath(strPath)
{}

CLocalDB::~CLocalDB()
{
    FinalizeHandleStatements();
}

unsigned int CLocalDB::GetMaxVersion()
{
    return 0;
}

bool CLocalDB::CreateDBVersion(unsigned int)
{
    return false;
}

bool CLocalDB::IsPlainName(const QString& strName)
{
    static const QRegularExpression reName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return reName.match(strName).hasMatch();
}

QString CLocalDB::Escape(const QVariant& vValue)
{
    QString strText = vValue.toString();
    strText.replace(QLatin1Char('\''), QStringLiteral("''"));
    return strText;
}

bool CLocalDB::IsOpen()
{
    return QSqlDatabase::database(m_strPath, true).isOpen();
}

bool CLocalDB::Open()
{
    // A shipped file is never created; SQLite would make an empty one.
    if (m_bShipped && !QFileInfo(m_strPath).isFile())
        return false;
    if (!NotAFileReason(m_strPath).isEmpty())
        return false;
    // A store of the client's own that it cannot write would open, as SQLite
    // settles for reading, and then lose every row written to it; so would
    // one in a folder that takes no journal.
    if (!m_bShipped && (!MayWriteFolder(QFileInfo(m_strPath).absolutePath()) ||
                        (QFileInfo::exists(m_strPath) && !MayAccess(m_strPath, W_OK))))
        return false;

    QSqlDatabase db = QSqlDatabase::contains(m_strPath)
                          ? QSqlDatabase::database(m_strPath, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_strPath);
    if (!db.isValid())
        return false;
    if (!db.isOpen()) {
        db.setDatabaseName(m_strPath);
        // Statements prepared on an earlier opening are gone with it.
        m_hPrepared.clear();
        if (db.open()) {
            sqlite3* pHandle = Handle();
            if (!m_bShipped && pHandle && sqlite3_db_readonly(pHandle, "main") == 1) {
                // Let go of it here first: a connection still held is not removed.
                db = QSqlDatabase();
                Close();
                return false;
            }
            Exec(QStringLiteral("PRAGMA foreign_keys = ON"));
            ConfigureConnection();
        }
    }
    return IsOpen();
}

sqlite3* CLocalDB::Handle() const
{
    QSqlDatabase db = QSqlDatabase::database(m_strPath, false);
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant vHandle = db.driver()->handle();
    if (!vHandle.isValid() || qstrcmp(vHandle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(vHandle.constData());
}

bool CLocalDB::Init()
{
    if (IsOpen())
        return true;
    if (!Open())
        return false;
    if (m_bShipped || m_bUnversioned)
        return true;

    unsigned int uiVersion = 0;
    if (!GetDBVersion(uiVersion)) {
        CreateDBInfoTable();
        if (!GetDBVersion(uiVersion))
            return false;
    }
    const unsigned int uiMax = GetMaxVersion();
    if (uiVersion == uiMax)
        return true;

    if (!StartTransaction())
        return false;
    for (unsigned int uiStep = uiVersion + 1; uiStep <= uiMax && uiStep > uiVersion; ++uiStep) {
        if (!CreateDBVersion(uiStep) || !SetDBVersion(uiStep)) {
            EndTransaction(false);
            return false;
        }
    }
    return EndTransaction(true);
}

bool CLocalDB::InitOrSetAside(QString& rstrSetAside)
{
    rstrSetAside.clear();
    if (m_bShipped)
        return Init();
    // Looked at before anything opens them: SQLite reading a pipe would wait
    // for ever, and it reads a journal beside a sound store too.
    for (const char* pSuffix : SideFiles) {
        const QString strSide = m_strPath + QLatin1String(pSuffix);
        const QFileInfo side(strSide);
        if (!IsPresent(side) || side.isFile())
            continue;
        const QString strAside = SetAsideName(m_strPath, QDate::currentDate());
        if (strAside.isEmpty() || !MoveEntry(strSide, strAside + QLatin1String(pSuffix))) {
            qCWarning(lcStores) << "cannot set" << strSide << "aside";
            return false;
        }
        qCWarning(lcStores) << strSide << "was no file; set aside as" << strAside + QLatin1String(pSuffix);
    }
    const QFileInfo info(m_strPath);
    if (!IsPresent(info) || info.isFile()) {
        if (Init())
            return true;
        if (!IsPresent(m_strPath) || !IsDamagedDatabase(m_strPath))
            return false;
    }
    Close();
    const QString strAside = SetAsideName(m_strPath, QDate::currentDate());
    if (strAside.isEmpty() || !MoveEntry(m_strPath, strAside)) {
        qCWarning(lcStores) << "cannot set the damaged store" << m_strPath << "aside";
        return false;
    }
    for (const char* pSuffix : SideFiles) {
        const QString strSide = m_strPath + QLatin1String(pSuffix);
        if (IsPresent(strSide) && !MoveEntry(strSide, strAside + QLatin1String(pSuffix)))
            qCWarning(lcStores) << "cannot set" << strSide << "aside";
    }
    qCWarning(lcStores) << "the store" << m_strPath << "was damaged; set aside as" << strAside;
    rstrSetAside = strAside;
    return Init();
}

void CLocalDB::Close()
{
    FinalizeHandleStatements();
    m_hPrepared.clear();
    m_bTransaction = false;
    if (!QSqlDatabase::contains(m_strPath))
        return;
    QSqlDatabase::database(m_strPath, false).close();
    QSqlDatabase::removeDatabase(m_strPath);
}

QString CLocalDB::SetAsideName(const QString& strPath, const QDate& date)
{
    const QFileInfo info(strPath);
    const QString strSuffix = info.suffix();
    const QString strBase = info.path() + QLatin1Char('/') +
                            (strSuffix.isEmpty() ? info.fileName() : info.completeBaseName()) +
                            QStringLiteral(".damaged-") + date.toString(Qt::ISODate);
    const QString strExtension = strSuffix.isEmpty() ? QString() : QLatin1Char('.') + strSuffix;
    for (int iNumber = 1; iNumber <= iMaxSetAsideNumber; ++iNumber) {
        const QString strName =
            strBase + (iNumber == 1 ? QString() : QLatin1Char('-') + QString::number(iNumber)) + strExtension;
        bool bTaken = IsPresent(strName);
        for (const char* pSuffix : SideFiles)
            bTaken = bTaken || IsPresent(strName + QLatin1String(pSuffix));
        if (!bTaken)
            return strName;
    }
    return QString();
}

bool CLocalDB::IsDamagedDatabase(const QString& strPath)
{
    if (!QFileInfo(strPath).isFile() || !NotAFileReason(strPath).isEmpty())
        return false;
    sqlite3* pDB = nullptr;
    int iResult = sqlite3_open_v2(QFile::encodeName(strPath).constData(), &pDB, SQLITE_OPEN_READONLY, nullptr);
    bool bDamaged = false;
    if (iResult == SQLITE_OK) {
        sqlite3_stmt* pStatement = nullptr;
        iResult = sqlite3_prepare_v2(pDB, "PRAGMA quick_check(1)", -1, &pStatement, nullptr);
        if (iResult == SQLITE_OK) {
            iResult = sqlite3_step(pStatement);
            if (iResult == SQLITE_ROW) {
                const auto* pText = reinterpret_cast<const char*>(sqlite3_column_text(pStatement, 0));
                bDamaged = !pText || qstrcmp(pText, "ok") != 0;
                iResult = SQLITE_OK;
            }
        }
        sqlite3_finalize(pStatement);
    }
    sqlite3_close(pDB);
    // Only what SQLite read and found wrong is damage. A file it cannot open
    // (permissions, no file handles left) or a failed read may be whole: it
    // stays where it is. So does one another program holds locked.
    const int iPrimary = iResult & 0xff;
    return bDamaged || iPrimary == SQLITE_NOTADB || iPrimary == SQLITE_CORRUPT;
}

QString CLocalDB::OpenFailureReason(const QString& strPath)
{
    const QByteArray baName = QFile::encodeName(strPath);
    struct stat status;
    if (::lstat(baName.constData(), &status) != 0 && errno == EACCES) {
        const QString strSearch = SearchFailure(strPath);
        if (!strSearch.isEmpty())
            return strSearch;
    }
    const QString strFolder = QDir::cleanPath(QFileInfo(strPath).absolutePath());
    const QFileInfo info(strPath);
    if (!IsPresent(info)) {
        // A new store is made in its folder.
        if (::stat(QFile::encodeName(strFolder).constData(), &status) != 0)
            return QStringLiteral("its folder %1 does not exist").arg(QDir::toNativeSeparators(strFolder));
        if (!S_ISDIR(status.st_mode))
            return QStringLiteral("%1 is no folder").arg(QDir::toNativeSeparators(strFolder));
        if (!MayWriteFolder(strFolder))
            return QStringLiteral("its folder cannot be written: ") + SystemReason(errno, strFolder);
        return QStringLiteral("the file does not exist");
    }
    // Nothing below may open a pipe: it would wait for a writer.
    const QString strNotAFile = NotAFileReason(strPath);
    if (!strNotAFile.isEmpty())
        return strNotAFile;
    // SQLite opens for reading and writing and settles for reading.
    const int iFile = ::open(baName.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (iFile < 0)
        return SystemReason(errno, strPath);
    ::close(iFile);
    sqlite3* pDB = nullptr;
    int iResult = sqlite3_open_v2(baName.constData(), &pDB, SQLITE_OPEN_READONLY, nullptr);
    if (iResult == SQLITE_OK)
        iResult = sqlite3_exec(pDB, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    const int iSystemError = pDB ? sqlite3_system_errno(pDB) : 0;
    QString strReason;
    if (iResult != SQLITE_OK)
        strReason = QString::fromUtf8(pDB ? sqlite3_errmsg(pDB) : sqlite3_errstr(iResult));
    sqlite3_close(pDB);
    if (iResult != SQLITE_OK && iSystemError != 0)
        return strReason + QStringLiteral(" (") + SystemReason(iSystemError, strPath) + QLatin1Char(')');
    if (iResult != SQLITE_OK)
        return strReason;
    if (!MayAccess(strPath, W_OK))
        return QStringLiteral("it can be read but not written: ") + SystemReason(errno, strPath);
    if (!MayWriteFolder(strFolder))
        return QStringLiteral("its folder cannot be written: ") + SystemReason(errno, strFolder);
    return QStringLiteral("it could not be read as this store");
}

bool CLocalDB::GetDBVersion(unsigned int& ruiVersion)
{
    ruiVersion = 0;
    Row hRow;
    if (!SelectOne(hRow, strDBInfoTable, {strDBInfoValue}, {{strDBInfoKey, strVersionKey}}))
        return false;
    bool bOk = false;
    const unsigned int uiVersion = hRow.value(strDBInfoValue).toString().toUInt(&bOk);
    ruiVersion = bOk ? uiVersion : 0;
    return true;
}

bool CLocalDB::SetDBVersion(unsigned int uiVersion)
{
    return InsertOrUpdate(strDBInfoTable, {{strDBInfoKey, strVersionKey}, {strDBInfoValue, QString::number(uiVersion)}},
                          {{strDBInfoKey, strVersionKey}});
}

bool CLocalDB::CreateDBInfoTable()
{
    if (!StartTransaction())
        return false;
    if (!CreateTable(strCreateDBInfo, strDBInfoTable) || !SetDBVersion(0)) {
        EndTransaction(false);
        return false;
    }
    return EndTransaction(true);
}

bool CLocalDB::CreateTable(const QString& strStatement, const QString& strTableName)
{
    if (!IsPlainName(strTableName))
        return false;
    Row hRow;
    if (SelectOne(hRow, QStringLiteral("sqlite_master"), {QStringLiteral("sql")},
                  {{QStringLiteral("name"), strTableName}})) {
        if (hRow.value(QStringLiteral("sql")).toString() == strStatement)
            return true;
        // Any other definition is replaced, rows and all.
        if (!Exec(QStringLiteral("DROP TABLE ") + Quoted(strTableName)))
            return false;
    }
    return Exec(strStatement);
}

bool CLocalDB::StartTransaction()
{
    if (!QSqlDatabase::database(m_strPath, true).transaction())
        return false;
    m_bTransaction = true;
    return true;
}

bool CLocalDB::EndTransaction(bool bCommit)
{
    if (!m_bTransaction)
        return false;
    m_bTransaction = false;
    FinalizeHandleStatements();
    QSqlDatabase db = QSqlDatabase::database(m_strPath, true);
    if (bCommit) {
        if (db.commit()) {
            Committed();
            return true;
        }
        db.rollback();
        return false;
    }
    return db.rollback();
}

bool CLocalDB::SelectAll(QList<QHash<QString, QVariant>>& rlRows, QString strTable, QList<QString> lColumns,
                         QHash<QString, QVariant> hConditions, unsigned int uiLimit)
{
    if (!IsOpen() || !IsPlainName(strTable) || !AllPlainNames(lColumns))
        return false;
    const int iBefore = rlRows.size();

    QStringList lQuoted;
    for (const QString& strColumn : qAsConst(lColumns))
        lQuoted << Quoted(strColumn);
    const QString strColumns = lQuoted.isEmpty() ? QStringLiteral("*") : lQuoted.join(QStringLiteral(", "));

    QString strWhere;
    QVariantList lValues;
    if (!BuildConditions(hConditions, strWhere, lValues))
        return false;
    const QString strLimit = uiLimit ? QStringLiteral(" LIMIT ") + QString::number(uiLimit) : QString();

    return Select(QStringLiteral("SELECT ") + strColumns + QStringLiteral(" FROM ") + Quoted(strTable) + strWhere +
                      strLimit,
                  lValues, rlRows) &&
           iBefore < rlRows.size();
}

bool CLocalDB::SelectOne(QHash<QString, QVariant>& rhRow, QString strTable, QList<QString> lColumns,
                         QHash<QString, QVariant> hConditions)
{
    QList<QHash<QString, QVariant>> lRows;
    if (!SelectAll(lRows, strTable, lColumns, hConditions, 1))
        return false;
    rhRow = lRows.first();
    return true;
}

bool CLocalDB::InsertWith(const QString& strVerb, const QString& strTable, const QHash<QString, QVariant>& hValues)
{
    if (!IsOpen() || !IsPlainName(strTable) || hValues.isEmpty())
        return false;
    QStringList lNames;
    QStringList lMarks;
    QVariantList lValues;
    for (auto it = hValues.constBegin(); it != hValues.constEnd(); ++it) {
        if (!IsPlainName(it.key()))
            return false;
        lNames << Quoted(it.key());
        lMarks << QStringLiteral("?");
        lValues << it.value();
    }
    return Exec(strVerb + Quoted(strTable) + QStringLiteral(" (") + lNames.join(QLatin1Char(',')) +
                    QStringLiteral(") VALUES (") + lMarks.join(QLatin1Char(',')) + QLatin1Char(')'),
                lValues);
}

bool CLocalDB::Insert(QString strTable, QHash<QString, QVariant> hValues)
{
    return InsertWith(QStringLiteral("INSERT INTO "), strTable, hValues);
}

bool CLocalDB::InsertOrReplace(QString strTable, QHash<QString, QVariant> hValues)
{
    return InsertWith(QStringLiteral("INSERT OR REPLACE INTO "), strTable, hValues);
}

bool CLocalDB::Update(QString strTable, QHash<QString, QVariant> hValues, QHash<QString, QVariant> hConditions)
{
    if (!IsOpen() || !IsPlainName(strTable) || hValues.isEmpty())
        return false;
    QStringList lAssignments;
    QVariantList lValues;
    for (auto it = hValues.constBegin(); it != hValues.constEnd(); ++it) {
        if (!IsPlainName(it.key()))
            return false;
        lAssignments << Quoted(it.key()) + QStringLiteral("=?");
        lValues << it.value();
    }
    QString strWhere;
    if (!BuildConditions(hConditions, strWhere, lValues))
        return false;
    return Exec(QStringLiteral("UPDATE ") + Quoted(strTable) + QStringLiteral(" SET ") +
                    lAssignments.join(QStringLiteral(", ")) + strWhere,
                lValues);
}

bool CLocalDB::InsertOrUpdate(QString strTable, QHash<QString, QVariant> hValues, QHash<QString, QVariant> hConditions)
{
    // Only whether the row is there: reading all its columns into a row
    // first cost most of a main-information reply's store.
    Row hRow;
    if (SelectOne(hRow, strTable, hConditions.keys(), hConditions))
        return Update(strTable, hValues, hConditions);
    return Insert(strTable, hValues);
}

bool CLocalDB::Delete(QString strTable, QHash<QString, QVariant> hConditions)
{
    if (!IsOpen() || !IsPlainName(strTable))
        return false;
    QString strWhere;
    QVariantList lValues;
    if (!BuildConditions(hConditions, strWhere, lValues))
        return false;
    return Exec(QStringLiteral("DELETE FROM ") + Quoted(strTable) + strWhere, lValues);
}

bool CLocalDB::GetLastInsertID(int& riID)
{
    riID = -1;
    if (!IsOpen())
        return false;
    QSqlQuery query = GetQuery();
    if (!query.exec(QStringLiteral("Select last_insert_rowid() AS ID")) || !query.next())
        return false;
    bool bOk = false;
    const int iID = query.value(0).toInt(&bOk);
    if (!bOk)
        return false;
    riID = iID;
    return true;
}

QSqlQuery* CLocalDB::RunPrepared(const QString& strStatement, const QVariantList& lValues)
{
    if (!IsOpen())
        return nullptr;
    auto it = m_hPrepared.find(strStatement);
    bool bKept = it != m_hPrepared.end();
    for (;;) {
        if (!bKept) {
            if (m_hPrepared.size() >= iMaxPreparedStatements)
                m_hPrepared.clear();
            QSharedPointer<QSqlQuery> pQuery(new QSqlQuery(GetQuery()));
            // The rows are read once, in order; no need to keep them.
            pQuery->setForwardOnly(true);
            if (!pQuery->prepare(strStatement))
                return nullptr;
            it = m_hPrepared.insert(strStatement, pQuery);
        }
        QSqlQuery& query = **it;
        for (int i = 0; i < lValues.size(); ++i)
            query.bindValue(i, BindValue(lValues.at(i)));
        if (query.exec())
            return &query;
        query.finish();
        m_hPrepared.erase(it);
        // A kept statement may belong to a connection closed since: one more
        // try with a fresh one.
        if (!bKept)
            return nullptr;
        bKept = false;
    }
}

bool CLocalDB::Exec(const QString& strStatement, const QVariantList& lValues)
{
    bool bOk = false;
    if (ExecOnHandle(strStatement, lValues, bOk))
        return bOk;
    QSqlQuery* pQuery = RunPrepared(strStatement, lValues);
    if (!pQuery)
        return false;
    pQuery->finish();
    return true;
}

bool CLocalDB::Select(const QString& strStatement, const QVariantList& lValues, QList<Row>& rlRows)
{
    QSqlQuery* pQuery = RunPrepared(strStatement, lValues);
    if (!pQuery)
        return false;
    const QSqlRecord record = pQuery->record();
    QStringList lNames;
    for (int i = 0; i < record.count(); ++i)
        lNames << record.fieldName(i);
    while (pQuery->next()) {
        Row hRow;
        hRow.reserve(lNames.size());
        for (int i = 0; i < lNames.size(); ++i)
            hRow.insert(lNames.at(i), pQuery->value(i));
        rlRows.append(hRow);
    }
    pQuery->finish();
    return true;
}

bool CLocalDB::ExecOnHandle(const QString& strStatement, const QVariantList& lValues, bool& rbOk)
{
    if (!m_bTransaction)
        return false;
    sqlite3* pHandle = Handle();
    if (!pHandle)
        return false;
    if (pHandle != m_pHandle) {
        FinalizeHandleStatements();
        m_pHandle = pHandle;
    }
    sqlite3_stmt* pStatement = m_hOnHandle.value(strStatement, nullptr);
    if (!pStatement) {
        if (m_hOnHandle.size() >= iMaxPreparedStatements)
            FinalizeHandleStatements();
        m_pHandle = pHandle;
        // As the driver reads it: UTF-16, the text's own length.
        const void* pTail = nullptr;
        const int iPrepared = sqlite3_prepare16_v2(pHandle, strStatement.utf16(),
                                                   strStatement.size() * int(sizeof(QChar)), &pStatement, &pTail);
        // More than one statement in the text: the driver refuses it too.
        const int iRest = pTail ? int(strStatement.utf16() + strStatement.size() - static_cast<const ushort*>(pTail))
                                : 0;
        if (iPrepared != SQLITE_OK ||
            (iRest > 0 && !QString::fromUtf16(static_cast<const ushort*>(pTail), iRest).trimmed().isEmpty())) {
            sqlite3_finalize(pStatement);
            rbOk = false;
            return true;
        }
        if (!pStatement) {
            // Only a comment or white space: nothing that could run.
            rbOk = false;
            return true;
        }
        m_hOnHandle.insert(strStatement, pStatement);
    }
    if (sqlite3_bind_parameter_count(pStatement) != lValues.size())
        return false;
    // The values as the driver binds them (BindValue): a byte array as its
    // bytes (a null one as NULL), anything else as its text, given to SQLite
    // in its own encoding (UTF-8) so it stores the text without a copy. The
    // bytes live until the bindings are cleared below.
    std::vector<QByteArray> vBytes;
    vBytes.reserve(size_t(lValues.size()));
    int iResult = SQLITE_OK;
    for (int i = 0; i < lValues.size() && iResult == SQLITE_OK; ++i) {
        const QVariant& vValue = lValues.at(i);
        if (vValue.userType() == QMetaType::QByteArray) {
            vBytes.push_back(vValue.toByteArray());
            const QByteArray& baBytes = vBytes.back();
            iResult = baBytes.isNull() ? sqlite3_bind_null(pStatement, i + 1)
                                       : sqlite3_bind_blob(pStatement, i + 1, baBytes.constData(), baBytes.size(),
                                                           SQLITE_STATIC);
        } else {
            // Never null: a null text goes in as the empty one.
            vBytes.push_back(BindValue(vValue).toString().toUtf8());
            const QByteArray& baText = vBytes.back();
            iResult = sqlite3_bind_text(pStatement, i + 1, baText.isNull() ? "" : baText.constData(), baText.size(),
                                        SQLITE_STATIC);
        }
    }
    if (iResult == SQLITE_OK) {
        const int iStep = sqlite3_step(pStatement);
        rbOk = iStep == SQLITE_DONE || iStep == SQLITE_ROW;
    } else {
        rbOk = false;
    }
    sqlite3_reset(pStatement);
    // The bound bytes go with vBytes: nothing may point at them.
    sqlite3_clear_bindings(pStatement);
    return true;
}

void CLocalDB::FinalizeHandleStatements()
{
    for (sqlite3_stmt* pStatement : qAsConst(m_hOnHandle))
        sqlite3_finalize(pStatement);
    m_hOnHandle.clear();
    m_pHandle = nullptr;
}

QSqlQuery CLocalDB::GetQuery()
{
    return QSqlQuery(QSqlDatabase::database(m_strPath, true));
}

QSqlQuery CLocalDB::GetQuery(const QString& strStatement, const QVariantList& lValues)
{
    QSqlQuery query = GetQuery();
    Prepare(query, strStatement, lValues);
    return query;
}
