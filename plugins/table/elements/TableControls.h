#pragma once

#include <QObject>
#include <QString>

namespace TableControls {

// A button or check box of `owner`'s view: its layout type, its text by key
// and area (no text for an empty key), its clicks to `clicked` and, where
// given, its hover changes to `hovered`.
template <class Control, class Owner>
Control* Make(Owner* owner, const QString& type, const QString& key, const QString& area, void (Owner::*clicked)(),
              void (Owner::*hovered)() = nullptr)
{
    auto* control = new Control(owner, owner->GetView());
    control->SetType(type);
    if (key.isEmpty())
        control->SetTranslationText(QString());
    else
        control->SetTranslationKey(key, area);
    if (hovered)
        QObject::connect(control, &Control::signal_HoverEvent, owner, hovered);
    QObject::connect(control, &Control::signal_Clicked, owner, clicked);
    return control;
}

} // namespace TableControls
