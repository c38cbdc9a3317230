#include "FuzzSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
const char* s_name = "fuzz";
} // namespace

namespace FuzzSupport {

void Initialize(const char* name, char** argv, const std::function<void()>& setUp)
{
    s_name = name;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    static int s_argc = 1;
    static char* s_argv[] = {argv[0], nullptr};
    new QApplication(s_argc, s_argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    setUp();
    // Registered after the statics setUp made, so it runs before their
    // destructors: at the end of a run the process just goes.
    std::atexit([] { std::_Exit(0); });
}

void Fail(const char* what, int record)
{
    std::fprintf(stderr, "%s: %s (record %d)\n", s_name, what, record);
    std::abort();
}

CWireReader Input(const uint8_t* data, size_t size)
{
    return CWireReader(reinterpret_cast<const char*>(data), int(std::min<size_t>(size, 1 << 20)));
}

bool NextRecord(CWireReader& input, SRecord& record)
{
    if (input.AtEnd())
        return false;
    record.kind = input.ReadU8();
    const quint16 length = input.ReadU16();
    record.bytes = input.ReadBytes(std::min<int>(length, input.Remaining()));
    return input.IsOk();
}

void CloseMessageBoxes()
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* pWindow : windows) {
        if (pWindow->findChild<QLabel*>(QStringLiteral("LB_MBText")))
            delete pWindow;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {
class CPaintDropper : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest)
            return true;
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

namespace {
// Counts the deletions delivered, then swallows whatever is left.
class CPostedEventSweeper : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_bDropping)
            return true;
        if (event->type() == QEvent::DeferredDelete)
            ++m_iDeletions;
        return QObject::eventFilter(watched, event);
    }

    bool m_bDropping = false;
    int m_iDeletions = 0;
};
} // namespace

void FinishPostedEvents()
{
    if (!QCoreApplication::instance())
        return;
    CPostedEventSweeper sweeper;
    QCoreApplication::instance()->installEventFilter(&sweeper);
    // A deletion may post more deletions; a chain that never ends stops at
    // the bound and its rest is dropped with the other events.
    for (int round = 0; round < 16; ++round) {
        const int delivered = sweeper.m_iDeletions;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (sweeper.m_iDeletions == delivered)
            break;
    }
    // Delivering everything is what empties Qt's queue; each event reaches
    // the sweeper first and goes no further.
    sweeper.m_bDropping = true;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::instance()->removeEventFilter(&sweeper);
}

void SkipPaints()
{
    static CPaintDropper* s_pDropper = nullptr;
    if (s_pDropper || !QCoreApplication::instance())
        return;
    s_pDropper = new CPaintDropper(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(s_pDropper);
}

} // namespace FuzzSupport
