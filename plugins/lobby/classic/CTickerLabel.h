#pragma once

#include <QLabel>
#include <QPoint>
#include <QTimer>
#include <QWidget>

// The lobby's one-line news ticker: the text runs right to left without end
// while shown, stands still under the mouse and follows a drag with the left
// button.
class CTickerLabel : public QWidget
{
    Q_OBJECT

public:
    explicit CTickerLabel(QWidget* parent = nullptr);
    ~CTickerLabel() override;

    void SetText(QString text);
    QString GetText() const { return m_pLabel->text(); }
    // The inner label's x inside the ticker.
    int GetPosition() const { return m_iPosition; }
    bool IsScrolling() const { return m_Timer.isActive(); }
    QLabel* GetLabel() const { return m_pLabel; }

    // The wrap rule alone, the move alone, and both with a geometry update.
    void CheckCurrentPosition();
    void UpdateLabelPos();
    void UpdateText();

    QSize sizeHint() const override;

public slots:
    void slot_SetText(QString text);
    void slot_CssChanged();
    void slot_RefreshLabel();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* m_pLabel = nullptr; // child
    int m_iPosition = 0;
    QTimer m_Timer;
    QPoint m_LastMousePos;
};
