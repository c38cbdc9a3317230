#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

// A throw-away installation tree (Contents/Client with Plugins, Resources,
// Frameworks, Tmp) whose Client folder is the working directory while the
// object lives, as it is for the real program. The shipped files of the build's
// staging tree (databases, themes) are copied into its Resources folder.
class CTestInstallation
{
public:
    explicit CTestInstallation(bool copyShippedResources = true);
    ~CTestInstallation();

    CTestInstallation(const CTestInstallation&) = delete;
    CTestInstallation& operator=(const CTestInstallation&) = delete;

    bool IsValid() const { return m_bValid; }
    QString Root() const;     // the folder holding Contents
    QString Contents() const; // .../Contents
    QString Client() const;   // the working directory
    QString Resources() const;
    QString Tmp() const;
    QString Plugins() const;

    // A folder of the installation made the test's own before it writes
    // there: a bulk folder is a link into the build's staged files, which
    // later tests and the room checks read.
    bool OwnFolder(const QString& folder) const;

    // The build's staging Contents folder (the real shipped files).
    static QString StageContents();

private:
    QTemporaryDir m_TmpDir;
    QString m_strPreviousDir;
    bool m_bValid = false;
};
