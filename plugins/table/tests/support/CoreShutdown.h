#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The core's shutdown as the table plug-in meets it: the core releases these
// services, in this order, before it unloads the plug-ins; from then on a
// released one stays released.
namespace CoreShutdown {
// The names of what the core releases before the plug-ins, in its order.
QStringList ReleasedBeforeThePlugins();
// Starts a shutdown and releases the named ones of that list, in its order.
void Begin(const QStringList& released);
// Ends the shutdown: the services come back when next asked for.
void End();

// Collects, while it lives, the lines that say a released singleton was asked
// for again or that a connection was cut from a null sender.
class CReaskedWarnings
{
public:
    CReaskedWarnings();
    ~CReaskedWarnings();
    CReaskedWarnings(const CReaskedWarnings&) = delete;
    CReaskedWarnings& operator=(const CReaskedWarnings&) = delete;

    QStringList Lines() const { return m_lstLines; }

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QStringList m_lstLines;
    QtMessageHandler m_pPrevious = nullptr;
};
} // namespace CoreShutdown
