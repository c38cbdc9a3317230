#pragma once

#include "CEvent.h"
#include "CTestInstallation.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

class CManInTheMiddle;

// The core mediator as the start-up leaves it, in a throw-away installation:
// the lobby stand-in plug-in found, connected, initialised and registered,
// the event thread running. Every packet the core hands to the connection is
// kept; the plug-in's journal says what reached it.
class CMediatorFixture : public QObject
{
    Q_OBJECT

public:
    // Configuration values written before anything reads the configuration.
    explicit CMediatorFixture(const QList<QPair<QString, QString>>& config = {});
    ~CMediatorFixture() override;

    bool IsValid() const { return m_bValid; }
    // The folder holding the installation's Contents.
    QString Root() const { return m_pInstall->Root(); }
    CManInTheMiddle* Mediator() const;

    // Makes the mediator afresh (a test that shut it down starts over).
    bool StartMediator();
    void StopMediator();

    // Lines of the lobby stand-in's journal.
    static QStringList Journal();
    static void ClearJournal();
    // Waits until the journal holds the line.
    static bool WaitForJournal(const QString& line, int timeoutMs = 5000);

    // The message box on screen: its window title and text; empty when none
    // shows.
    static QStringList MessageBox();
    // Presses the OK button of the message box on screen; false when none
    // shows.
    static bool PressMessageBoxOK();

    // An event as the dispatcher makes it from a server packet: the payload
    // tag as request tag, marked as the server's.
    static CEvent ServerEvent(const char* group, const QByteArray& payload);
    // Waits until everything the core sent before reached the event thread
    // and the lobby stand-in: an event that comes round follows it. The
    // marker leaves no line in the journal.
    void Settle();
    // Hands the event to the mediator as the dispatcher does, then settles.
    void Feed(const CEvent& e);

    // Packets given to the connection, in order.
    QList<QByteArray> sent;

private:
    std::unique_ptr<CTestInstallation> m_pInstall;
    bool m_bValid = false;
};
