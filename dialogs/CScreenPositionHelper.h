#pragma once

#include "morvik_global.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

// Keeps a top-level widget placed relative to a reference widget (or the
// screen) and places it again each time the widget is shown.
class MORVIK_EXPORT CScreenPositionHelper : public QObject
{
    Q_OBJECT

public:
    CScreenPositionHelper(QWidget* widget, QFlags<Qt::AlignmentFlag> alignment = Qt::AlignCenter,
                          QWidget* reference = nullptr);
    ~CScreenPositionHelper() override;

    void SetWidget(QWidget* widget);
    void SetScreenPosition(QFlags<Qt::AlignmentFlag> alignment, QWidget* reference);
    // Moves the aligned place by `offset`, kept on the screen: windows
    // aligned alike can lie in a cascade instead of on one another.
    void SetOffset(QPoint offset);
    void UpdateScreenPosition();

    QWidget* GetWidget() const { return m_pWidget; }
    QWidget* GetReference() const { return m_pReference; }
    QFlags<Qt::AlignmentFlag> GetAlignment() const { return m_Alignment; }
    QPoint GetOffset() const { return m_Offset; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_pWidget;
    QPointer<QWidget> m_pReference;
    QFlags<Qt::AlignmentFlag> m_Alignment;
    QPoint m_Offset;
};
