#pragma once

#include "orvelle_global.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

// One local SQLite file, opened under a connection named by its path. Stores
// that own their schema keep a version in tbl_dbinfo and are brought up to
// GetMaxVersion() by Init(). Table and column names handed to the statement
// builders must be plain identifiers from the code; every value is bound as a
// parameter, as its text (so INTEGER columns still get numbers through
// SQLite's column affinity), a null value as the empty text.
class ORVELLE_EXPORT CLocalDB
{
public:
    typedef QHash<QString, QVariant> Row;

    CLocalDB(const QString& strPath, bool bShipped, bool bUnversioned);
    virtual ~CLocalDB();

    virtual unsigned int GetMaxVersion();
    virtual bool CreateDBVersion(unsigned int uiVersion);

    bool Init();
    // Fails without opening anything when a pipe or other non-file stands in
    // the store's place or in the place of SQLite's files beside it, and,
    // for a store the client makes itself, when the file or its folder
    // cannot be written: SQLite would open it for reading only.
    bool Open();
    bool IsOpen();
    // Init() for a store the client makes itself, which a damaged file must
    // not keep from starting: a file in its place that is not a regular file
    // (a pipe, a device, a folder), or one SQLite calls no database or a
    // damaged one, is set aside beside it under SetAsideName() and the store
    // starts afresh. rstrSetAside gets the new name of what was moved, empty
    // when nothing was. A lock, a full disk, a missing folder, or a file that
    // cannot be opened (permissions, no file handles left) move nothing.
    // A shipped store only runs Init().
    bool InitOrSetAside(QString& rstrSetAside);
    // Closes the store's connection and forgets it, with every statement
    // kept for it.
    void Close();
    // Where a damaged file at strPath goes: its name with "damaged" and the
    // date before the extension ("settings.damaged-2026-12-17.sqlite"), a
    // number after the date when that name is taken; empty when none is free.
    static QString SetAsideName(const QString& strPath, const QDate& date);
    // Whether SQLite, reading the file, calls it no database or a damaged one.
    static bool IsDamagedDatabase(const QString& strPath);
    // Why a store at strPath did not open, for the player: the system's
    // reason (with the owner and mode of the file or folder when permission
    // was refused: a file or folder that cannot be written, a folder on the
    // path that cannot be searched), a pipe or other non-file in the place of
    // the store or of a file of SQLite's beside it, or SQLite's reason. Only
    // looks, and never waits: nothing is written, moved or opened blocking.
    static QString OpenFailureReason(const QString& strPath);

    bool GetDBVersion(unsigned int& ruiVersion);
    bool SetDBVersion(unsigned int uiVersion);
    bool CreateDBInfoTable();
    bool CreateTable(const QString& strStatement, const QString& strTableName);

    bool StartTransaction();
    bool EndTransaction(bool bCommit);
    bool IsTransactionRunning() const { return m_bTransaction; }

    // The selects succeed only when they themselves found a row; rows are
    // appended to the caller's list.
    bool SelectAll(QList<QHash<QString, QVariant>>& rlRows, QString strTable, QList<QString> lColumns,
                   QHash<QString, QVariant> hConditions, unsigned int uiLimit);
    bool SelectOne(QHash<QString, QVariant>& rhRow, QString strTable, QList<QString> lColumns,
                   QHash<QString, QVariant> hConditions);
    bool Insert(QString strTable, QHash<QString, QVariant> hValues);
    bool InsertOrReplace(QString strTable, QHash<QString, QVariant> hValues);
    bool Update(QString strTable, QHash<QString, QVariant> hValues, QHash<QString, QVariant> hConditions);
    bool InsertOrUpdate(QString strTable, QHash<QString, QVariant> hValues, QHash<QString, QVariant> hConditions);
    bool Delete(QString strTable, QHash<QString, QVariant> hConditions);
    bool GetLastInsertID(int& riID);

    // Runs one statement with its "?" placeholders bound to lValues in order.
    // This and the builders above keep each statement prepared on the store's
    // connection, so a statement run once per row is parsed once.
    bool Exec(const QString& strStatement, const QVariantList& lValues = QVariantList());
    // The same for a statement that returns rows: appends them to rlRows,
    // keyed by column name; false only when the statement failed.
    bool Select(const QString& strStatement, const QVariantList& lValues, QList<Row>& rlRows);

    // A query on the store's connection, for callers that write their own SQL.
    QSqlQuery GetQuery();
    // The same, prepared with strStatement and lValues bound to its "?"
    // placeholders; the caller runs exec() and reads the rows.
    QSqlQuery GetQuery(const QString& strStatement, const QVariantList& lValues);

    const QString& GetPath() const { return m_strPath; }

    // The value's text with single quotes doubled, for code that has to show
    // or log a literal; statements of this class bind values instead.
    static QString Escape(const QVariant& vValue);
    // True for a plain SQL identifier (letters, digits, underscores, not
    // starting with a digit): the only names the builders accept.
    static bool IsPlainName(const QString& strName);

protected:
    // Runs on every new connection to the store, after its own settings.
    virtual void ConfigureConnection() {}
    // Runs after each transaction this store committed.
    virtual void Committed() {}

private:
    // The kept statement, run with lValues; null when it could not be
    // prepared or failed. The caller reads its rows, then finish()es it, so
    // no statement holds a read lock between calls.
    QSqlQuery* RunPrepared(const QString& strStatement, const QVariantList& lValues);
    bool InsertWith(const QString& strVerb, const QString& strTable, const QHash<QString, QVariant>& hValues);
    // Inside a transaction of this store, Exec runs its statement on the
    // connection's own SQLite handle: a main-information reply stores fifty
    // rows one statement each, and the driver's binding and bookkeeping cost
    // twice what SQLite itself does. False when it did not take the
    // statement (no transaction, another driver, a count of values that
    // differs from the statement's); rbOk then is untouched.
    bool ExecOnHandle(const QString& strStatement, const QVariantList& lValues, bool& rbOk);
    // The connection's own SQLite handle; null when it is not open.
    sqlite3* Handle() const;
    // Drops the handle's statements: they live only as long as the
    // transaction they ran in, so no closing of the connection finds one.
    void FinalizeHandleStatements();

    bool m_bTransaction = false;
    bool m_bShipped = false;
    bool m_bUnversioned = false;
    QString m_strPath;
    // Prepared statements by their text; a handful per store, emptied when
    // the connection opens afresh.
    QHash<QString, QSharedPointer<QSqlQuery>> m_hPrepared;
    // The transaction's statements on the handle below, by their text.
    QHash<QString, sqlite3_stmt*> m_hOnHandle;
    sqlite3* m_pHandle = nullptr;
};
