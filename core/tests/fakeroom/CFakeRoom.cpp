/*
 * Builds command objects for the fake room's process and reads the event name out of its replies,
 * leaving the start and the line traffic to the base class.
 */
#include "CFakeRoom.h"

CFakeRoom::CFakeRoom()
    : CScriptedServer(QStringLiteral(KV_PYTHON3), QStringLiteral(KV_FAKEROOM_SCRIPT), QStringLiteral("the fake room"))
{}

bool CFakeRoom::Start(int timeoutMs)
{
    return StartScript(QStringList(), timeoutMs);
}

QJsonObject CFakeRoom::Command(const char* name, QJsonObject args)
{
    args.insert(QStringLiteral("cmd"), QLatin1String(name));
    return args;
}

QString CFakeRoom::Event(const QJsonObject& reply)
{
    return reply.value(QStringLiteral("event")).toString();
}
