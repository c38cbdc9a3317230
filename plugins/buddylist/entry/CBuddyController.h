#pragma once

#include "CUiController.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

class CBuddyViewController;

// One buddy's entry in the buddy-list window, as a line: online state and
// nickname, read from the buddy's player model. The window routes the
// buddy's own replies here by nickname.
class CBuddyController : public CUiController
{
    Q_OBJECT

public:
    // `parent` is the window's container of entries.
    CBuddyController(QObject* parent, QString const& nickname);
    ~CBuddyController() override;

    QString GetNickname() const { return m_strNickname; }
    // A reply routed by nickname; anything but a complete one with "OKAY"
    // changes nothing.
    void ProcessPacket(QByteArray const& data);

signals:
    void signal_StatusOnline(bool online);
    // The server removed the buddy; the window forgets the entry.
    void signal_PlayerRemoved(QString nick);

protected slots:
    void UpdateElements() override;

private:
    QString m_strNickname;
    QPointer<CBuddyViewController> m_pView;
};
