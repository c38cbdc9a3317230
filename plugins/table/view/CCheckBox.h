#pragma once

#include "CSceneControl.h"

// A check box of the table scene: every click toggles it. Picture
// "checkbox[checkboxtype][checkboxstate][checked]", single-line text
// "checkbox[checkboxtype][checkboxstate].text".
class CCheckBox : public CSceneControl
{
    Q_OBJECT

public:
    CCheckBox(QObject* parent, CTableCustomView* view);

    void SetCheckBoxType(const QString& type) { SetType(type); }
    // Writes the picture's mark only; the state look is left as it is.
    void SetChecked(bool checked) override;

public slots:
    void slot_Clicked(Qt::MouseButton button, QPoint screenpos, bool down) override;
};
