#pragma once

#include <QFrame>
#include <QPropertyAnimation>
#include <QVariant>

class QLabel;
class QSlider;

// A two-sided switch: a header, then the left text, a short slider and the
// right text. false is the left side, true the right side; the knob glides
// to the chosen end. Clicking a side's text chooses it, a click anywhere
// else flips the switch. Its look comes only from the theme's style sheet,
// through the object names of its parts.
class COrWidget : public QFrame
{
    Q_OBJECT

public:
    COrWidget();
    ~COrWidget() override;

    void SetValue(bool value, bool animate);
    bool GetValue() const { return m_bValue; }

    // "header", "left" and "right" (by their leading letters) set the texts,
    // "value" sets the side without animation; other names are ordinary
    // properties. Hides QObject's, so owners call it on a COrWidget.
    bool setProperty(const char* name, const QVariant& value);

    QLabel* HeaderLabel() const { return m_pHeader; }
    QLabel* LeftLabel() const { return m_pLeft; }
    QLabel* RightLabel() const { return m_pRight; }
    QSlider* Slider() const { return m_pSlider; }
    const QPropertyAnimation& Animation() const { return m_Animation; }

signals:
    void signal_ValueChanged(bool value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_pHeader = nullptr;
    QLabel* m_pLeft = nullptr;
    QLabel* m_pRight = nullptr;
    QSlider* m_pSlider = nullptr;
    QPropertyAnimation m_Animation;
    bool m_bValue = false;
};
