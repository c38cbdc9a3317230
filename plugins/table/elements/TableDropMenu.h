#pragma once

#include <QList>
#include <QString>
#include <QTimer>

class CSceneControl;
class CSceneElement;

// A drop menu of a table element: its checkable toggle opens and closes it,
// which shows or hides the menu's scene container, and a single-shot timer
// closes it once the pointer has left it. Hovering never opens it.
class TableDropMenu
{
public:
    // `container`: the alias of the menu's scene container.
    TableDropMenu(const QString& container, int autoHideMs);

    // `background`: any item of the view that holds the container (the
    // scene may be rebuilt under it).
    void SetToggle(CSceneControl* toggle, const CSceneElement* background);
    // The controls whose hovering keeps the menu open, the toggle among them
    // where it should.
    void AddEntries(const QList<CSceneControl*>& entries);

    bool IsOpen() const;
    // Stops the auto-hide timer, shows or hides the container, sets the
    // toggle's state.
    void SetVisible(bool visible);
    // True while the container is being shown or hidden: the hover changes
    // that reports are not the pointer's.
    bool IsSwitching() const { return m_bSwitching; }
    // The pointer is on one of the entries.
    bool IsPointerIn() const;
    // While the menu is open, the pointer in it holds the auto-hide timer
    // and out of it (re)starts it.
    void FollowPointer(bool pointerIn);

    QTimer& AutoHideTimer() { return m_AutoHide; }
    const QTimer& AutoHideTimer() const { return m_AutoHide; }

private:
    QString m_strContainer;
    CSceneControl* m_pToggle = nullptr;
    const CSceneElement* m_pBackground = nullptr;
    QList<CSceneControl*> m_lstEntries;
    QTimer m_AutoHide;
    bool m_bSwitching = false;
};
