#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A table's seated and waiting players as the server sends them ("PWLS"):
// the head, 19 bytes per seated player and 15 per waiting one. The selected
// table's model and the lobby window's player panel both read it here.
struct SPlayerWaitingList
{
    static constexpr int HeadSize = 11;
    static constexpr int SeatedRecordSize = 19;
    static constexpr int WaitingRecordSize = 15;
    static constexpr int NameSize = 12;

    struct SSeated
    {
        quint8 seat = 0;
        QString name;
        quint32 money = 0;
    };

    quint32 tableID = 0;
    quint8 playerCount = 0;
    quint8 waitingCount = 0;
    quint8 myWaitingPos = 0;
    QList<SSeated> seated;
    QStringList waiting;

    // The whole record read before anything of it is used; false for
    // another tag or fewer bytes than its counts name. Bytes after the
    // records are the server's to add.
    bool Read(const QByteArray& data);
};
