/*
 * A two-way switch: a header, then two side labels with a slider between them, where false is the
 * left side and true the right. The widget filters the events of itself, its labels and its
 * slider, so the slider never handles a press itself. Clicks and the "value" property both go
 * through SetValue, which enables the chosen side's label, announces the change and then moves the
 * knob, with a swing for clicks and at once for the property.
 */
#include "COrWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSlider>

namespace {
constexpr int OrKnobRight = 100;
// Milliseconds per step of the knob: a full swing takes 200 ms.
constexpr int OrMsPerStep = 2;

QHBoxLayout* OrRow(QWidget* owner)
{
    auto* pLayout = new QHBoxLayout(owner);
    pLayout->setSpacing(0);
    pLayout->setContentsMargins(0, 0, 0, 0);
    return pLayout;
}

// The layout takes `inner` as a child of the new frame; the frame itself has no parent until the
// caller adds it to a layout.
QFrame* OrFrame(const char* name, QWidget* inner)
{
    auto* pFrame = new QFrame;
    pFrame->setObjectName(QLatin1String(name));
    OrRow(pFrame)->addWidget(inner);
    return pFrame;
}

QLabel* OrLabel(const char* name)
{
    auto* pLabel = new QLabel;
    pLabel->setObjectName(QLatin1String(name));
    pLabel->setFocusPolicy(Qt::NoFocus);
    return pLabel;
}
} // namespace

COrWidget::COrWidget() : QFrame(nullptr)
{
    setObjectName(QStringLiteral("F_OrWidget"));
    m_pHeader = OrLabel("LB_OrWidgetHeader");
    m_pLeft = OrLabel("LB_OrWidgetLeft");
    m_pLeft->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pRight = OrLabel("LB_OrWidgetRight");
    m_pSlider = new QSlider(Qt::Horizontal);
    m_pSlider->setObjectName(QStringLiteral("SL_OrWidgetSlider"));
    m_pSlider->setRange(0, OrKnobRight);
    m_pSlider->setValue(0);
    m_pSlider->setFocusPolicy(Qt::NoFocus);
    m_pSlider->setMouseTracking(false);

    auto* pValue = new QFrame;
    pValue->setObjectName(QStringLiteral("F_OrWidgetValue"));
    QHBoxLayout* pValueRow = OrRow(pValue);
    pValueRow->addWidget(OrFrame("F_OrWidgetLeft", m_pLeft), 1);
    pValueRow->addWidget(OrFrame("F_OrWidgetSlider", m_pSlider), 0);
    pValueRow->addWidget(OrFrame("F_OrWidgetRight", m_pRight), 1);
    QHBoxLayout* pRow = OrRow(this);
    pRow->addWidget(OrFrame("F_OrWidgetHeader", m_pHeader), 1);
    pRow->addWidget(pValue, 2);

    // The frames in between are not watched: a press on one is ignored there and passes up to the
    // switch, whose filter on itself catches it.
    for (QObject* pWatched : {static_cast<QObject*>(this), static_cast<QObject*>(m_pHeader),
                              static_cast<QObject*>(m_pLeft), static_cast<QObject*>(m_pRight),
                              static_cast<QObject*>(m_pSlider)})
        pWatched->installEventFilter(this);
    m_Animation.setPropertyName("value");
    m_Animation.setTargetObject(m_pSlider);
    m_pLeft->setEnabled(true);
    m_pRight->setEnabled(false);
}

COrWidget::~COrWidget()
{
    // The slider goes with the children after this; the animation must not
    // touch it on the way.
    m_Animation.stop();
    m_Animation.setTargetObject(nullptr);
}

// Setting the current value again only refreshes the labels: no signal, and a running swing goes
// on.
void COrWidget::SetValue(bool value, bool animate)
{
    m_pLeft->setEnabled(!value);
    m_pRight->setEnabled(value);
    if (value == m_bValue)
        return;
    m_bValue = value;
    QPointer<COrWidget> self(this);
    emit signal_ValueChanged(value);
    // A listener may have deleted the switch.
    if (!self)
        return;
    const int target = value ? OrKnobRight : 0;
    if (!animate) {
        m_Animation.stop();
        m_pSlider->setValue(target);
        return;
    }
    const int from = m_pSlider->value();
    m_Animation.stop();
    // The time follows the distance left, so the speed stays the same: turned back at 40, the knob
    // needs 40 * 2 = 80 ms to reach 0.
    m_Animation.setDuration(qAbs(from - target) * OrMsPerStep);
    m_Animation.setStartValue(from);
    m_Animation.setEndValue(target);
    m_Animation.start();
}

// QObject::setProperty is not virtual, so this runs only for calls made through the COrWidget
// type. The texts match by prefix, "value" only exactly.
bool COrWidget::setProperty(const char* name, const QVariant& value)
{
    const QByteArray key(name ? name : "");
    if (key.startsWith("header")) {
        m_pHeader->setText(value.toString());
        return true;
    }
    if (key.startsWith("left")) {
        m_pLeft->setText(value.toString());
        return true;
    }
    if (key.startsWith("right")) {
        m_pRight->setText(value.toString());
        return true;
    }
    if (key == "value") {
        SetValue(value.toBool(), false);
        return true;
    }
    return QObject::setProperty(name, value);
}

bool COrWidget::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        event->accept();
        bool value = !m_bValue;
        // A side label picks its own side, anything else toggles. The label of the other side is
        // disabled, but a filter sees the press before the disabled widget drops it.
        if (watched == m_pLeft)
            value = false;
        else if (watched == m_pRight)
            value = true;
        SetValue(value, true);
        return true;
    }
    // Keys or the wheel reaching the slider would move the knob without changing m_bValue.
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
        event->accept();
        return true;
    default:
        return QFrame::eventFilter(watched, event);
    }
}
