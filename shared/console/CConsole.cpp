#include "CConsole.h"

#include "Singleton.h"

// The console must be gone when DestroyInstance() returns: whoever destroys it
// also ends the pages that feed it.
KV_DEFINE_SINGLETON_DELETE_NOW(CConsole)

QList<CConsole::SConsoleMessage> CConsole::m_listMessages;

CConsole::CConsole() : QObject(nullptr)
{
    qRegisterMetaType<CConsole::SConsoleMessage>("CConsole::SConsoleMessage");
}

CConsole::~CConsole() = default;

void CConsole::AddMessage(const QString& text, CConsole::EMessageCategory category, CConsole::EMessageLevel level,
                          const QString& source, int line)
{
    SConsoleMessage message;
    message.time = QDateTime::currentDateTime();
    message.text = text;
    message.source = source;
    message.category = category;
    message.level = level;
    message.line = line;

    m_listMessages.append(message);
    while (m_listMessages.size() > MaxMessages)
        m_listMessages.removeFirst();

    // Messages may come before the core has made the console (or after it
    // destroyed it): they are kept, there is just nobody to tell.
    if (IsExisting())
        emit GetInstance()->signal_MessageAdded(message);
}

QList<CConsole::SConsoleMessage> CConsole::GetMessages()
{
    return m_listMessages;
}

void CConsole::Clear()
{
    m_listMessages.clear();
}
