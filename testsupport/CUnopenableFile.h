#pragma once

#include <QString>

// A file this process cannot open or write, as a player meets one: one a
// run under another account left with mode 0600, any file while no file
// handle is left, the player's own file made read-only (0444), its folder
// made read-only (0555) or not searchable (0644). Each is undone when the
// object goes.
//
// Root opens and writes any file, so for root this thread gives up the
// capabilities that pass over permissions (they are the thread's own: other
// threads keep theirs), and another user's file is given to that user.
class CUnopenableFile
{
public:
    // The user that owns the file while it is another's.
    static constexpr unsigned int OtherUser = 54321;

    enum EKind { OtherUsersFile, NoFileHandles, ReadOnlyFile, ReadOnlyFolder, UnsearchableFolder };

    CUnopenableFile(const QString& strPath, EKind eKind);
    ~CUnopenableFile();
    CUnopenableFile(const CUnopenableFile&) = delete;
    CUnopenableFile& operator=(const CUnopenableFile&) = delete;

    // False when the file could not be made unopenable.
    bool IsValid() const { return m_bValid; }
    // The file or folder whose mode was changed, and the mode it has now.
    const QString& Target() const { return m_strTarget; }
    unsigned int Mode() const { return m_uiNewMode; }
    // Gives the process its rights and file handles back before the object
    // goes, so a test can look at the file.
    void Restore();

private:
    QString m_strTarget;
    EKind m_eKind;
    bool m_bValid = false;
    bool m_bRestored = false;
    bool m_bCapabilitiesDropped = false;
    unsigned int m_uiOwner = 0;
    unsigned int m_uiGroup = 0;
    unsigned int m_uiMode = 0;
    unsigned int m_uiNewMode = 0;
    unsigned int m_auiCapabilities[2] = {0, 0};
    unsigned long long m_ullFileLimit = 0;
};
