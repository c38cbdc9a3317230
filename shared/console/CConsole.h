#pragma once

#include "Singleton.h"
#include "orvelle_global.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

// The in-memory log of diagnostic messages of the whole process: the latest
// 1000 entries, each stamped when it was added. The log is class-wide and
// outlives the console object, which only sends the signal.
class ORVELLE_EXPORT CConsole : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CConsole)

public:
    enum EMessageCategory { MC_None = 0, MC_Script = 1 };
    Q_ENUM(EMessageCategory)
    enum EMessageLevel { ML_None = 0, ML_Info = 1, ML_Warning = 2, ML_Error = 3 };
    Q_ENUM(EMessageLevel)

    struct SConsoleMessage
    {
        QDateTime time;
        QString text;
        QString source;
        EMessageCategory category = MC_None;
        EMessageLevel level = ML_None;
        int line = -1;
    };

    static constexpr int MaxMessages = 1000;

    ~CConsole() override;

    static void AddMessage(const QString& text, CConsole::EMessageCategory category = MC_None,
                           CConsole::EMessageLevel level = ML_None, const QString& source = QString(), int line = -1);
    static QList<CConsole::SConsoleMessage> GetMessages();
    static void Clear();

signals:
    void signal_MessageAdded(const CConsole::SConsoleMessage& message);

private:
    CConsole();

    static QList<SConsoleMessage> m_listMessages;
};

Q_DECLARE_METATYPE(CConsole::SConsoleMessage)
