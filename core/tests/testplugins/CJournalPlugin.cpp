/*
 * Writes the core's calls, each prefixed with the plug-in's name, into a string list held by the
 * application object, so that separately built modules append to one list. Received events are not
 * journalled; their target ids and origin go into members that a test reads through the
 * meta-object.
 */
#include "CJournalPlugin.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QVariantMap>

#include <stdexcept>

CJournalPlugin::CJournalPlugin() = default;

void CJournalPlugin::Journal(const QString& what) const
{
    QStringList journal = qApp->property("kvPluginJournal").toStringList();
    journal << GetName() + QLatin1Char(' ') + what;
    qApp->setProperty("kvPluginJournal", journal);
}

void CJournalPlugin::connectNotify(const QMetaMethod& signal)
{
    // Connections to signals other than these two leave the journal as it is.
    if (signal == QMetaMethod::fromSignal(&CPluginInterfaceFunctions::signal_RegisterForEvent) ||
        signal == QMetaMethod::fromSignal(&CPluginInterfaceFunctions::signal_SendEvent))
        Journal(QStringLiteral("connect ") + QString::fromLatin1(signal.name()));
}

int CJournalPlugin::coreConnections() const
{
    // receivers() finds a signal by its signature text, so both strings have to match the
    // declarations.
    return receivers(SIGNAL(signal_RegisterForEvent(QString, QString))) + receivers(SIGNAL(signal_SendEvent(CEvent)));
}

QVariantList CJournalPlugin::received() const
{
    QVariantList ids;
    for (quint32 id : m_vecReceived)
        ids << id;
    return ids;
}

void CJournalPlugin::ReceiveEvent(CEvent e)
{
    m_vecReceived << e.targetID;
    // One event from elsewhere makes this false for good; with no events it is still true.
    m_bAllFromServer = m_bAllFromServer && e.IsFromServer();
}

void CJournalPlugin::RegisterForEvents()
{
    Journal(QStringLiteral("register"));
    RegisterForEvent(QStringLiteral("TEST"), QString());
}

void CJournalPlugin::Init()
{
    Journal(QStringLiteral("init"));
    // A plug-in whose name is not in the map gets an empty string and initialises normally.
    const QString failure = qApp->property("kvPluginInitFailure").toMap().value(GetName()).toString();
    if (failure == QLatin1String("report"))
        ReportInitFailure(QStringLiteral("no table data"));
    else if (failure == QLatin1String("throw"))
        throw std::runtime_error("table data unreadable");
}

void CJournalPlugin::Shutdown()
{
    Journal(QStringLiteral("shutdown"));
}

QString CJournalPlugin::GetName() const
{
    return QStringLiteral(KV_PROBE_NAME);
}
QString CJournalPlugin::GetAuthor() const
{
    return QStringLiteral(KV_PROBE_AUTHOR);
}
QString CJournalPlugin::GetDescription() const
{
    return QStringLiteral("journal of the core's calls");
}
quint8 CJournalPlugin::GetModuleID() const
{
    return KV_PROBE_MODULE;
}
quint32 CJournalPlugin::GetVersion() const
{
    return KV_PROBE_VERSION;
}
void CJournalPlugin::CreateDesignerPages()
{
    Journal(QStringLiteral("designer pages"));
}
