#pragma once

#include "orvelle_global.h"

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>

// Where an event was made: by the core or a plug-in in this process, or by the
// core's dispatcher from a packet the server sent. A server-made event is
// never a plug-in's request, whatever its tags say.
enum class EEventOrigin : quint8 {
    Local = 0,
    Server = 1,
};

// The record the core and the plug-ins exchange. Copied member by member and
// passed by value through queued signals; the payload is implicitly shared
// and the object is only guarded, never owned.
struct ORVELLE_EXPORT CEvent
{
    char tag1[4] = {0, 0, 0, 0}; // group tag
    char tag2[4] = {0, 0, 0, 0}; // request tag, or the payload tag of a server sub-packet
    quint8 moduleID = 0;         // 0: route by tags; else only to that plug-in
    quint32 targetID = 0;        // table, tournament or other id; 0 for core requests
    QByteArray data;
    QPointer<QObject> object;
    EEventOrigin origin = EEventOrigin::Local; // only the dispatcher sets Server

    CEvent() = default;
    CEvent(const char* group, const char* request, quint8 module = 0, quint32 target = 0,
           const QByteArray& payload = QByteArray(), QObject* pObject = nullptr);

    bool IsFromServer() const { return origin == EEventOrigin::Server; }

    // Tags as 32-bit values (see Tags.h) and as texts up to the first zero byte.
    quint32 Tag1() const;
    quint32 Tag2() const;
    QString Tag1Text() const;
    QString Tag2Text() const;

    // Sets a tag from up to four characters; a shorter tag is padded with
    // zero bytes, a longer one cut to its first four.
    void SetTag1(const char* tag);
    void SetTag2(const char* tag);
    void SetTag1(const QString& tag);
    void SetTag2(const QString& tag);

    // Registers the "CEvent" meta type; the core calls it before its event
    // thread delivers anything.
    static void RegisterMetaType();
};

Q_DECLARE_METATYPE(CEvent)
