#pragma once

#include <QList>
#include <QObject>
#include <QString>

// One check of the running programs against the server's blacklist, on the
// checker thread. This platform lists no running programs: a check ends at
// once without a report. The per-file rule stands for a platform that does.
class CProcessChecker : public QObject
{
    Q_OBJECT

public:
    struct SNameBlackListEntry
    {
        quint32 id = 0;
        QString name;   // lower case
        QString folder; // lower case, "/" as separator
    };

    struct SMD5BlackListEntry
    {
        quint32 id = 0;
        quint64 size = 0;
        QString md5; // lower-case hex
    };

    struct SFileData
    {
        QString folder;
        QString name;
        QString md5; // computed on demand
        qint64 size = 0;
    };

    enum EKind : quint8 { NameMatch = 1, MD5Match = 2 };

    CProcessChecker(const QList<SNameBlackListEntry>& names, const QList<SMD5BlackListEntry>& md5s);
    ~CProcessChecker() override;

    void CheckProcesses();
    // Reports every entry the file matches; a file already checked in this
    // run is skipped.
    bool CheckFile(SFileData& file);
    bool FindFile(const SFileData& file) const;

signals:
    void signal_BlackListedProcessDetected(quint8 type, quint32 id);
    void signal_Finished();

private:
    QList<SNameBlackListEntry> m_listNames;
    QList<SMD5BlackListEntry> m_listMD5;
    QList<SFileData> m_listChecked;
};
