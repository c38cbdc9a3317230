#pragma once

#include "CSceneObject.h"
#include "CTableElement.h"

#include <QPointer>
#include <QTimer>

#include <array>

#include "CPlayerModel.h"

// The small panel that drops out of another player's seat box: ten colour
// tags, the notes, adding or removing a buddy, blocking the player's chat and
// "more", which opens the seat's context menu. The seat box owns it, builds a
// new one whenever its player changes and hands it the player with
// SetPlayerModel(). An open panel closes one second after the pointer has
// left it.
class CPlayerMenu : public CTableElement
{
    Q_OBJECT

public:
    static constexpr int TagCount = 10;
    static constexpr int AutoTimerMs = 1000;

    CPlayerMenu(QObject* parent, CTableCustomView* view, uchar seatIndex);
    ~CPlayerMenu() override;

    void SetPlayerModel(CPlayerModel* model);
    CPlayerModel* GetPlayerModel() const { return m_pPlayerModel; }
    void SetVisible(bool visible);
    bool IsOpen() const;

    void UpdateItem() override;
    void TranslationChanged() override;
    void TableRotationChanged() override;

    quint8 GetSeatIndex() const { return m_ucSeatIndex; }
    quint8 GetScreenPosition() const { return m_ucScreenPosition; }
    // The two containers of a screen position that hold the panel.
    static QString ContainerName(quint8 screenPosition, bool me);
    // The internal event to the buddy list that adds ("ADDB") or removes
    // ("REMB") a nickname.
    static QByteArray BuddyEventData(const QString& nickname);

    CScenePixmapObject& Background() { return m_Background; }
    CScenePixmapObject& Tag(int tag) { return m_aTags.at(size_t(tag - 1)); }
    CScenePixmapObject& NotesIcon() { return m_NotesIcon; }
    CSceneTextObject& NotesText() { return m_NotesText; }
    CScenePixmapObject& BuddyIcon() { return m_BuddyIcon; }
    CSceneTextObject& BuddyText() { return m_BuddyText; }
    CScenePixmapObject& ChatBlockIcon() { return m_ChatBlockIcon; }
    CSceneTextObject& ChatBlockText() { return m_ChatBlockText; }
    CSceneTextObject& MoreText() { return m_MoreText; }
    CScenePixmapObject& Arrow() { return m_Arrow; }
    QTimer& AutoHideTimer() { return m_AutoHide; }

signals:
    void signal_MoreClicked(Qt::MouseButton button, QPoint screenpos, bool down);

public slots:
    void slot_MoreClicked(Qt::MouseButton button, QPoint screenpos, bool down);
    void slot_NotesClicked(Qt::MouseButton button, QPoint screenpos, bool down);
    void slot_BuddyClicked(Qt::MouseButton button, QPoint screenpos, bool down);
    void slot_ChatBlockClicked(Qt::MouseButton button, QPoint screenpos, bool down);
    void slot_ArrowClicked(Qt::MouseButton button, QPoint screenpos, bool down);
    void slot_TagClicked(Qt::MouseButton button, QPoint screenpos, bool down);
    void slot_BuddyChanged();
    void slot_PlayerTagIDChanged();
    void slot_ChatBlockChanged();
    void slot_HoverEvent();
    void slot_TimerAutoShow();
    void slot_TimerAutoHide();

protected:
    // A box that goes takes its menu's items out of the scene with its own.
    QList<CSceneElement*> SceneItems() override { return Objects(); }

private:
    void UpdateScreenPosition();
    void UpdateBuddy();
    void UpdateTags();
    void UpdateChatBlock();
    QList<CSceneElement*> Objects();

    CScenePixmapObject m_Background;
    std::array<CScenePixmapObject, TagCount> m_aTags;
    CScenePixmapObject m_NotesIcon;
    CSceneTextObject m_NotesText;
    CScenePixmapObject m_BuddyIcon;
    CSceneTextObject m_BuddyText;
    CScenePixmapObject m_ChatBlockIcon;
    CSceneTextObject m_ChatBlockText;
    CSceneTextObject m_MoreText;
    CScenePixmapObject m_Arrow;
    QPointer<CPlayerModel> m_pPlayerModel;
    quint8 m_ucScreenPosition = 0;
    quint8 m_ucSeatIndex = 0;
    QTimer m_AutoShow;
    QTimer m_AutoHide;
};
