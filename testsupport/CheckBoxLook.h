#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QSignalBlocker>
#include <QString>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionButton>

// How a check box's box reads to the player, drawn with the style sheet it
// has: a ticked, enabled box must read ticked at a glance, not like an empty
// or a disabled one. Header only: its users link the widgets already.
namespace CheckBoxLook {

// The box alone, drawn ticked or not and enabled or not; the box keeps
// neither state and reports no change.
inline QImage Indicator(QCheckBox* box, bool checked, bool enabled)
{
    const QSignalBlocker quiet(box);
    const bool wasChecked = box->isChecked();
    const bool wasEnabled = box->isEnabled();
    // An exclusive group would refuse to untick its ticked box.
    QButtonGroup* pGroup = box->group();
    const bool wasExclusive = pGroup && pGroup->exclusive();
    const bool wasAutoExclusive = box->autoExclusive();
    if (pGroup)
        pGroup->setExclusive(false);
    box->setAutoExclusive(false);
    box->setChecked(checked);
    box->setEnabled(enabled);
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    const QImage shot = box->grab().toImage().copy(indicator);
    box->setChecked(wasChecked);
    box->setEnabled(wasEnabled);
    box->setAutoExclusive(wasAutoExclusive);
    if (pGroup)
        pGroup->setExclusive(wasExclusive);
    return shot;
}

// The share of the pixels whose brightness differs by a third.
inline double Apart(const QImage& one, const QImage& other)
{
    if (one.isNull() || one.size() != other.size())
        return 0;
    int far = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x)
            far += qAbs(qGray(one.pixel(x, y)) - qGray(other.pixel(x, y))) > 85 ? 1 : 0;
    }
    return double(far) / (one.width() * one.height());
}

// A checkable group box's own box, drawn alike.
inline QImage Indicator(QGroupBox* box, bool checked, bool enabled)
{
    const QSignalBlocker quiet(box);
    const bool wasChecked = box->isChecked();
    const bool wasEnabled = box->isEnabled();
    box->setChecked(checked);
    box->setEnabled(enabled);
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.subControls = QStyle::SC_GroupBoxCheckBox | QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.text = box->title();
    option.state |= checked ? QStyle::State_On : QStyle::State_Off;
    const QRect indicator =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, box);
    const QImage shot = box->grab().toImage().copy(indicator);
    box->setChecked(wasChecked);
    box->setEnabled(wasEnabled);
    return shot;
}

// Empty when the box reads right: ticked far from unticked over much of the
// box (a pale tick on a pale box once looked empty), and ticked enabled
// unlike ticked disabled. Otherwise what is wrong.
template <typename Box> QString Fault(Box* box)
{
    const QImage ticked = Indicator(box, true, true);
    if (ticked.width() < 8 || ticked.height() < 8)
        return QStringLiteral("a box of %1 x %2").arg(ticked.width()).arg(ticked.height());
    const double apart = Apart(ticked, Indicator(box, false, true));
    if (apart <= 0.4)
        return QStringLiteral("ticked reads like unticked (%1 of the box apart)").arg(apart);
    if (ticked == Indicator(box, true, false))
        return QStringLiteral("ticked reads like disabled");
    return QString();
}

} // namespace CheckBoxLook
