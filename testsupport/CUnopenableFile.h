#pragma once

#include <QString>

// A file this process cannot open, as a player meets one: one a run under
// another account left with mode 0600, or any file while no file handle is
// left. Both are undone when the object goes.
//
// Root opens any file, so for root the file is given to another user and
// this thread gives up the capabilities that pass over permissions (they
// are the thread's own: other threads keep theirs).
class CUnopenableFile
{
public:
    // The user that owns the file while it is another's.
    static constexpr unsigned int OtherUser = 54321;

    enum EKind { OtherUsersFile, NoFileHandles };

    CUnopenableFile(const QString& strPath, EKind eKind);
    ~CUnopenableFile();
    CUnopenableFile(const CUnopenableFile&) = delete;
    CUnopenableFile& operator=(const CUnopenableFile&) = delete;

    // False when the file could not be made unopenable.
    bool IsValid() const { return m_bValid; }
    // Gives the process its rights and file handles back before the object
    // goes, so a test can look at the file.
    void Restore();

private:
    QString m_strPath;
    EKind m_eKind;
    bool m_bValid = false;
    bool m_bRestored = false;
    bool m_bCapabilitiesDropped = false;
    unsigned int m_uiOwner = 0;
    unsigned int m_uiGroup = 0;
    unsigned int m_uiMode = 0;
    unsigned int m_auiCapabilities[2] = {0, 0};
    unsigned long long m_ullFileLimit = 0;
};
