/*
 * Gathers work while scopes are open and runs it when the outermost one closes. Depth and list are
 * plain globals shared by all scopes, without a lock.
 */
#include "CEventBatch.h"

#include <QPointer>
#include <QVector>

#include <utility>

namespace {
struct SWork
{
    QPointer<QObject> owner;
    std::function<void()> work;
};

int g_iDepth = 0;
QVector<SWork> g_vecWork;
} // namespace

CEventBatch::Scope::Scope()
{
    ++g_iDepth;
}

CEventBatch::Scope::~Scope()
{
    if (--g_iDepth > 0)
        return;
    // Work may open a batch of its own and ask for more: that runs here too.
    while (!g_vecWork.isEmpty()) {
        // Emptied before the items run, so work that opens a batch fills a new list, not the one
        // being iterated.
        const QVector<SWork> work = std::exchange(g_vecWork, {});
        for (const SWork& item : work) {
            if (item.owner)
                item.work();
        }
    }
}

bool CEventBatch::IsOpen()
{
    return g_iDepth > 0;
}

bool CEventBatch::AtEnd(QObject* owner, std::function<void()> work)
{
    if (g_iDepth <= 0 || !owner)
        return false;
    for (const SWork& item : qAsConst(g_vecWork)) {
        if (item.owner == owner)
            return true;
    }
    g_vecWork.append({owner, std::move(work)});
    return true;
}
