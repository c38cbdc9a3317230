#pragma once

#include "CSceneObject.h"
#include "CTableElement.h"

#include <QPointer>

#include "CButton.h"

// The icons of the table window's top bar: cascade and tile the table
// windows, this window back to its default size, sounds on or off, and the
// options. The three window actions are also scene buttons, so a theme may
// draw either.
class CIcons : public CTableElement
{
    Q_OBJECT

public:
    CIcons(QObject* parent, CTableCustomView* view);
    ~CIcons() override;

    void UpdateItem() override;
    void UpdateSound();

    CScenePixmapObject& CascadeIcon() { return m_Cascade; }
    CScenePixmapObject& TileIcon() { return m_Tile; }
    CScenePixmapObject& OriginalSizeIcon() { return m_OriginalSize; }
    CScenePixmapObject& SoundIcon() { return m_Sound; }
    CScenePixmapObject& OptionsIcon() { return m_Options; }
    CButton* OriginalSizeButton() const { return m_pOriginalSizeButton; }
    CButton* CascadeButton() const { return m_pCascadeButton; }
    CButton* TileButton() const { return m_pTileButton; }

public slots:
    void slot_TablesCascadeClicked(Qt::MouseButton button, QPoint screenpos, bool down);
    void slot_TablesCascadeClicked();
    void slot_TablesTileClicked(Qt::MouseButton button, QPoint screenpos, bool down);
    void slot_TablesTileClicked();
    void slot_OriginalSizeClicked(Qt::MouseButton button, QPoint screenpos, bool down);
    void slot_OriginalSizeClicked();
    void slot_SoundClicked(Qt::MouseButton button, QPoint screenpos, bool down);
    void slot_OptionsClicked(Qt::MouseButton button, QPoint screenpos, bool down);
    void slot_SoundsEnabledChanged();

private:
    CScenePixmapObject m_Cascade;
    CScenePixmapObject m_Tile;
    CScenePixmapObject m_OriginalSize;
    CScenePixmapObject m_Sound;
    CScenePixmapObject m_Options;
    QPointer<CButton> m_pOriginalSizeButton;
    QPointer<CButton> m_pCascadeButton;
    QPointer<CButton> m_pTileButton;
};
