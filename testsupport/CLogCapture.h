#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Keeps every log line (of any thread) while it lives and still passes each
// one on, so a test can assert what the code said, or that it kept silent.
class CLogCapture
{
public:
    CLogCapture();
    ~CLogCapture();
    CLogCapture(const CLogCapture&) = delete;
    CLogCapture& operator=(const CLogCapture&) = delete;

    QStringList Lines() const;
    // Lines that contain `text`.
    int Count(const QString& text) const;

private:
    QtMessageHandler m_previous = nullptr;
};
