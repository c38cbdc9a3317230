#pragma once

#include "orvelle_global.h"

#include <QObject>

#include <functional>

// Work that the events of one pass may gather and do once, when the pass is
// over: a plug-in hands on every event it took in one pass inside a batch,
// and a table's chat box lays out the pass's lines once instead of once a
// line. Nothing else runs while a pass goes on, so nothing is drawn from
// what a batch holds back. GUI thread only; batches nest, and their work
// runs when the outermost one ends.
class ORVELLE_EXPORT CEventBatch
{
public:
    class ORVELLE_EXPORT Scope
    {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    static bool IsOpen();
    // Runs `work` when the open batch ends, once however often the same
    // `owner` asks, and not at all once the owner is gone; false (nothing
    // kept) when no batch is open.
    static bool AtEnd(QObject* owner, std::function<void()> work);
};
