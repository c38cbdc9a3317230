#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QTabWidget;

// The developer's window for the designer pages: one tab per page, under the
// name the page was announced with. There is one per process; it lives until
// the program ends (closing only hides it) and takes every page it is given.
// A page announced again under a name already shown replaces the old page,
// which is deleted: each trigger builds the pages afresh.
class CDesignerWindow : public QWidget
{
    Q_OBJECT

public:
    // The window, built and shown on the first call.
    static CDesignerWindow* Open();
    // The window, or null when none was opened.
    static CDesignerWindow* Instance();
    // Deletes the window and its pages; the program's end and the tests.
    static void Destroy();

    // The page becomes the content of the tab of that name.
    void AddPage(const QString& name, QWidget* page);
    QStringList PageNames() const;
    // The page under that name, or null.
    QWidget* Page(const QString& name) const;

private:
    explicit CDesignerWindow(QWidget* parent = nullptr);

    QTabWidget* m_pTabs = nullptr;
};
