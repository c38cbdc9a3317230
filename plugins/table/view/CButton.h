/*
 * Declares a scene button that adds optional toggling and a right-click report to the common
 * control, while type, enabling and hover handling stay with the base class.
 */
#pragma once

#include "CSceneControl.h"

#include <QFlags>

// A push button of the table scene; checkable on request. Pictures
// "button[buttontype][buttonstate][checked]", text
// "button[buttontype][buttonstate].text[checked]".
class CButton : public CSceneControl
{
    Q_OBJECT

public:
    CButton(QObject* parent, CTableCustomView* view);

    void SetButtonType(const QString& type) { SetType(type); }
    void SetChecked(bool checked) override;
    // Takes effect at the next click; the present checked state is not changed.
    void SetCheckable(bool checkable) { m_bCheckable = checkable; }
    bool IsCheckable() const { return m_bCheckable; }
    void SetAcceptedMouseButtons(QFlags<Qt::MouseButton> buttons);
    CTranslationItem GetTranslationItem() const;

signals:
    void signal_RightClicked(QPoint screenpos);

public slots:
    void slot_Clicked(Qt::MouseButton button, QPoint screenpos, bool down) override;

private:
    bool m_bCheckable = false;
};
