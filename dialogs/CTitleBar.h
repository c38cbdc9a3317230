/*
 * Declares a title bar whose parts are made in the constructor but take their place only through
 * CreateLayout. The virtual slots let a derived class change layout, title handling and button
 * rules, while the slot_ functions are the fixed targets of signals.
 */
#pragma once

#include "morvik_global.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>

class CThemeContainer;

// A themed title bar for frameless windows: a title and minimise, maximise,
// restore and close buttons acting on the window of its central widget.
class MORVIK_EXPORT CTitleBar : public QWidget
{
    Q_OBJECT

public:
    CTitleBar(CThemeContainer* container, QString const& styleSheetName);
    ~CTitleBar() override;

    QString GetStyleSheetName() const { return m_strStyleSheetName; }
    QWidget* GetCentralWidget() const { return m_pCentralWidget; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

public slots:
    virtual void CreateLayout();
    virtual void SetWindowTitle(QString const& title);
    virtual void UpdateButtons();
    virtual void SetCentralWidget(QWidget* widget);
    virtual void Update();

    void slot_Minimize();
    void slot_Maximize();
    void slot_Restore();
    void slot_Close();
    void slot_ReloadCss();
    void slot_Update();

protected:
    bool IsCentralResizable() const;

    // Children of the bar, deleted by Qt together with it.
    QPointer<QFrame> m_pButtons;
    QPointer<QPushButton> m_pMinimize;
    QPointer<QPushButton> m_pMaximize;
    QPointer<QPushButton> m_pRestore;
    QPointer<QPushButton> m_pClose;
    QPointer<QLabel> m_pTitle;
    // Central widget and container are not owned: the pointers become null when those objects are
    // deleted, and the code checks for that.
    QPointer<QWidget> m_pCentralWidget;
    QPointer<CThemeContainer> m_pContainer;
    QString m_strStyleSheetName;
    QTimer m_UpdateTimer;
};
