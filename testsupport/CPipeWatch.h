#pragma once

#include <QString>

#include <atomic>
#include <thread>

// Watches a pipe that code under test must never wait on. Past the ceiling
// it opens the pipe's writing end whenever a reader waits there, which lets
// that reader go on, so a test that would block for ever ends and says so.
class CPipeWatch
{
public:
    CPipeWatch(const QString& strPath, int iCeilingMs);
    ~CPipeWatch();
    CPipeWatch(const CPipeWatch&) = delete;
    CPipeWatch& operator=(const CPipeWatch&) = delete;

    // Whether a reader had to be let go.
    bool Released() const { return m_bReleased; }

private:
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bReleased{false};
    std::thread m_Thread;
};
