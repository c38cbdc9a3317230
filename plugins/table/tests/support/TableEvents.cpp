/*
 * Builds events for the plug-in; a server event takes its tag from the data's first four bytes,
 * which stay in the data.
 */
#include "TableEvents.h"

CEvent ServerEvent(const char* group, const QByteArray& data, quint32 target)
{
    CEvent e(group, data.left(4).constData(), 2, target, data);
    e.SetTag2(QString::fromLatin1(data.left(4)));
    e.origin = EEventOrigin::Server;
    return e;
}

CEvent OpenEvent(const QByteArray& data)
{
    return CEvent("PKRT", "OPEN", 2, 0, data);
}
