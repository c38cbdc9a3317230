#pragma once

#include <QUrl>
#include <QWidget>

class QWebEngineView;

// A top-level browser window known by its name (its object name). It deletes
// itself when closed.
class CBrowserWindow : public QWidget
{
    Q_OBJECT

public:
    explicit CBrowserWindow(const QString& name);

    void Load(const QUrl& url);
    bool IsClosed() const { return m_bClosed; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWebEngineView* m_pView;
    bool m_bClosed = false;
};
