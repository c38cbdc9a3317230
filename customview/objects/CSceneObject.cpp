/*
 * Turns the reports of CSceneObjectBase into Qt signals, since a class template cannot carry
 * Q_OBJECT itself. Presses and releases share one signal, told apart by down.
 */
#include "CSceneObject.h"

CSceneTextObject::CSceneTextObject() = default;
CSceneTextObject::~CSceneTextObject() = default;

void CSceneTextObject::EmitMouse(Qt::MouseButton button, QPoint screenPos, bool down)
{
    emit signal_MouseButtonPressed(button, screenPos, down);
}

void CSceneTextObject::EmitHover()
{
    // Carries no state: IsHovered() is already updated when this is emitted.
    emit signal_HoverEvent();
}

CScenePixmapObject::CScenePixmapObject() = default;
CScenePixmapObject::~CScenePixmapObject() = default;

void CScenePixmapObject::EmitMouse(Qt::MouseButton button, QPoint screenPos, bool down)
{
    emit signal_MouseButtonPressed(button, screenPos, down);
}

void CScenePixmapObject::EmitHover()
{
    emit signal_HoverEvent();
}
