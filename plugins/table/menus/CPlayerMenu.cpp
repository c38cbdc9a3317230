/*
 * Runs the panel of one seat: it places the items by the seat's position on screen, shows the
 * state of the player model and turns clicks into changes or requests. The constructor sets up the
 * items, but their aliases are completed in UpdateItem, which SetPlayerModel calls for a new
 * player. Clicks on tags, buddy and chat block do not redraw anything; the Update methods run when
 * the models signal a change. Whether the panel is open is kept only in the arrow's state
 * parameter, which SetVisible writes and IsOpen reads.
 */
#include "CPlayerMenu.h"

#include "CCustomScene.h"
#include "CEvent.h"
#include "CGameModel.h"
#include "CPlayerModel.h"
#include "CPlayerTaggingModel.h"
#include "CPluginInterfaceFunctions.h"
#include "CSceneContainerItem.h"
#include "CTableCustomView.h"
#include "CWireWriter.h"
#include "PlayerDisplayHelper.h"
#include "TableComposition.h"

#include <QPixmap>

namespace {
const QString PlayerMenuArea = QStringLiteral("PKRT");
// Fills the [state] part of three aliases, each with its own pair of values: add or remove, block
// or unblock, open or close.
const QString StateParam = QStringLiteral("state");
} // namespace

CPlayerMenu::CPlayerMenu(QObject* parent, CTableCustomView* view, uchar seatIndex)
    : CTableElement(parent, view), m_ucSeatIndex(seatIndex)
{
    // Has to come before the SetVisible(false) at the end, which finds the containers by the
    // screen position.
    UpdateScreenPosition();
    // The bracketed parts are filled in by UpdateItem, once the place and the player are known.
    const QString base = QStringLiteral("[plyindex][metype].menu.");
    m_Background.Init(view, base + QStringLiteral("bg"));
    for (int tag = 1; tag <= TagCount; ++tag)
        Tag(tag).Init(view, base + QStringLiteral("tag%1").arg(tag));
    m_NotesIcon.Init(view, base + QStringLiteral("notes.icon"));
    m_NotesText.Init(view, base + QStringLiteral("notes.text"));
    m_BuddyIcon.Init(view, base + QStringLiteral("buddy.icon[state]"));
    m_BuddyText.Init(view, base + QStringLiteral("buddy.text"));
    m_ChatBlockIcon.Init(view, base + QStringLiteral("chatblock.icon[state]"));
    m_ChatBlockText.Init(view, base + QStringLiteral("chatblock.text"));
    m_MoreText.Init(view, base + QStringLiteral("more.text"));
    m_Arrow.Init(view, base + QStringLiteral("arrow[state]"));

    // Panel and arrow count as one area for the pointer, so both report to the same slot.
    for (CScenePixmapObject* pHover : {&m_Background, &m_Arrow}) {
        pHover->setAcceptHoverEvents(true);
        connect(pHover, &CScenePixmapObject::signal_HoverEvent, this, &CPlayerMenu::slot_HoverEvent);
    }

    m_NotesText.SetTranslationKey(QStringLiteral("PLAYERMENU_NOTES"), PlayerMenuArea);
    m_BuddyText.SetTranslationKey(QStringLiteral("PLAYERMENU_ADDBUDDY"), PlayerMenuArea);
    m_ChatBlockText.SetTranslationKey(QStringLiteral("PLAYERMENU_BLOCKCHAT"), PlayerMenuArea);
    m_MoreText.SetTranslationKey(QStringLiteral("PLAYERMENU_MORE"), PlayerMenuArea);

    // Generic because icons and texts are different classes; the signal is taken from the class of
    // the object passed in.
    auto clickable = [this](auto* object, void (CPlayerMenu::*slot)(Qt::MouseButton, QPoint, bool)) {
        object->setAcceptedMouseButtons(Qt::LeftButton);
        object->setCursor(Qt::PointingHandCursor);
        connect(object, &std::remove_pointer_t<decltype(object)>::signal_MouseButtonPressed, this, slot);
    };
    clickable(&m_Arrow, &CPlayerMenu::slot_ArrowClicked);
    for (CScenePixmapObject& tag : m_aTags)
        clickable(&tag, &CPlayerMenu::slot_TagClicked);
    clickable(&m_NotesIcon, &CPlayerMenu::slot_NotesClicked);
    clickable(&m_NotesText, &CPlayerMenu::slot_NotesClicked);
    clickable(&m_BuddyIcon, &CPlayerMenu::slot_BuddyClicked);
    clickable(&m_BuddyText, &CPlayerMenu::slot_BuddyClicked);
    clickable(&m_ChatBlockIcon, &CPlayerMenu::slot_ChatBlockClicked);
    clickable(&m_ChatBlockText, &CPlayerMenu::slot_ChatBlockClicked);
    clickable(&m_MoreText, &CPlayerMenu::slot_MoreClicked);

    for (QTimer* pTimer : {&m_AutoShow, &m_AutoHide}) {
        pTimer->setSingleShot(true);
        pTimer->setInterval(AutoTimerMs);
    }
    connect(&m_AutoShow, &QTimer::timeout, this, &CPlayerMenu::slot_TimerAutoShow);
    connect(&m_AutoHide, &QTimer::timeout, this, &CPlayerMenu::slot_TimerAutoHide);

    // Also gives the arrow its first state, which IsOpen relies on.
    SetVisible(false);
}

CPlayerMenu::~CPlayerMenu() = default;

// Container names count from 1: position 0 gives container.player1.menu, or
// container.player1.me.menu for the user's own seat.
QString CPlayerMenu::ContainerName(quint8 screenPosition, bool me)
{
    return QStringLiteral("container.player%1%2").arg(int(screenPosition) + 1).arg(me ? ".me.menu" : ".menu");
}

// The length goes first and is taken after the conversion, so it counts the bytes that follow:
// "abc" gives 3 and then three bytes.
QByteArray CPlayerMenu::BuddyEventData(const QString& nickname)
{
    const QByteArray name = nickname.toLatin1();
    return CWireWriter().WriteU32(quint32(name.size())).WriteBytes(name).Data();
}

// UpdateItem and SceneItems both work from this list. An item left out would get no place in its
// alias and would not leave the scene with the others.
QList<CSceneElement*> CPlayerMenu::Objects()
{
    QList<CSceneElement*> objects = {&m_Background};
    for (CScenePixmapObject& tag : m_aTags)
        objects << &tag;
    objects << &m_NotesIcon << &m_NotesText << &m_BuddyIcon << &m_BuddyText << &m_ChatBlockIcon << &m_ChatBlockText
            << &m_MoreText << &m_Arrow;
    return objects;
}

void CPlayerMenu::SetPlayerModel(CPlayerModel* model)
{
    // The same player again changes nothing, and neither does null on a new menu: UpdateItem is
    // not run then.
    if (model == m_pPlayerModel)
        return;
    if (m_pPlayerModel)
        disconnect(m_pPlayerModel, nullptr, this, nullptr);
    // The tagging model is shared and does not go with the player, so its connection is cut
    // separately. Otherwise each change of player would add another one, and one signal would run
    // the slot several times.
    disconnect(CPlayerTaggingModel::GetInstance(), &CPlayerTaggingModel::signal_PlayerTagsChanged, this,
               &CPlayerMenu::slot_PlayerTagIDChanged);
    m_pPlayerModel = model;
    if (model) {
        connect(model, &CPlayerModel::signal_BuddyChanged, this, &CPlayerMenu::slot_BuddyChanged);
        connect(model, &CPlayerModel::signal_TagIDChanged, this, &CPlayerMenu::slot_PlayerTagIDChanged);
        connect(model, &CPlayerModel::signal_ChatBlockChanged, this, &CPlayerMenu::slot_ChatBlockChanged);
        connect(CPlayerTaggingModel::GetInstance(), &CPlayerTaggingModel::signal_PlayerTagsChanged, this,
                &CPlayerMenu::slot_PlayerTagIDChanged);
    }
    UpdateItem();
}

// Turns the seat into the place where the rotated table shows it. Without a model the seat index
// itself is used.
void CPlayerMenu::UpdateScreenPosition()
{
    const CGameModel* pModel = GetGameModel();
    m_ucScreenPosition = pModel ? PlayerDisplayHelper::GetRotatedPlayerPos(pModel->GetSeatCount(), m_ucSeatIndex,
                                                                            pModel->GetTableRotation())
                                : m_ucSeatIndex;
}

void CPlayerMenu::UpdateItem()
{
    // The panel of the old place closes before the objects move on.
    SetVisible(false);
    UpdateScreenPosition();
    const CGameModel* pModel = GetGameModel();
    const bool me = pModel && pModel->GetMyPlayer() == m_ucSeatIndex;
    // For screen position 2 the alias part is player3; metype is left empty unless the seat is the
    // user's own.
    const QHash<QString, QString> params = {
        {QStringLiteral("plyindex"), QStringLiteral("player%1").arg(int(m_ucScreenPosition) + 1)},
        {QStringLiteral("metype"), me ? QStringLiteral("me") : QString()}};
    for (CSceneElement* pObject : Objects())
        pObject->SetAliasParams(params);
    UpdateBuddy();
    UpdateTags();
    UpdateChatBlock();
    // Closes once more because the position may have changed above: the first call reached the
    // containers of the old place, this one those of the new.
    SetVisible(false);
}

void CPlayerMenu::TranslationChanged()
{
    // The tooltips are set as finished strings, so they have to be fetched again.
    UpdateTags();
}

void CPlayerMenu::TableRotationChanged()
{
    UpdateItem();
}

// Without a player the entry offers to add, as for a player who is no buddy.
void CPlayerMenu::UpdateBuddy()
{
    const bool buddy = m_pPlayerModel && m_pPlayerModel->GetBuddy();
    m_BuddyIcon.SetAliasParam(StateParam, buddy ? QStringLiteral("remove") : QStringLiteral("add"));
    m_BuddyText.SetTranslationKey(buddy ? QStringLiteral("PLAYERMENU_REMOVEBUDDY") : QStringLiteral("PLAYERMENU_ADDBUDDY"),
                                  PlayerMenuArea);
}

// Draws the ten tags from the tagging model alone, so it works without a player. Each is a single
// pixel of the tag's colour, with the tag's text as tooltip.
void CPlayerMenu::UpdateTags()
{
    CPlayerTaggingModel* pTags = CPlayerTaggingModel::GetInstance();
    for (int tag = 1; tag <= TagCount; ++tag) {
        QPixmap square(1, 1);
        square.fill(pTags->GetColor(unsigned(tag)));
        Tag(tag).SetPixmap(square);
        Tag(tag).setToolTip(pTags->GetText(unsigned(tag)));
    }
}

void CPlayerMenu::UpdateChatBlock()
{
    const bool blocked = m_pPlayerModel && m_pPlayerModel->GetChatBlock();
    m_ChatBlockIcon.SetAliasParam(StateParam, blocked ? QStringLiteral("unblock") : QStringLiteral("block"));
    m_ChatBlockText.SetTranslationKey(
        blocked ? QStringLiteral("PLAYERMENU_UNBLOCKCHAT") : QStringLiteral("PLAYERMENU_BLOCKCHAT"), PlayerMenuArea);
}

void CPlayerMenu::SetVisible(bool visible)
{
    // A timer still running from the state before could otherwise close a panel that has just been
    // opened again.
    m_AutoShow.stop();
    m_AutoHide.stop();
    CTableCustomView* pView = GetView();
    if (CCustomScene* pScene = pView ? pView->GetScene() : nullptr) {
        // Both containers of the place are switched, so nothing stays open when the seat changes
        // between the user and another player.
        for (bool me : {false, true})
            pScene->GetSceneContainerItem(ContainerName(m_ucScreenPosition, me))->setVisible(visible);
    }
    // Set even without a view or scene, since IsOpen knows the state from here. The value names
    // what a click would do, so close means the panel is open.
    m_Arrow.SetAliasParam(StateParam, visible ? QStringLiteral("close") : QStringLiteral("open"));
}

bool CPlayerMenu::IsOpen() const
{
    return m_Arrow.GetAliasParam(StateParam) == QLatin1String("close");
}

void CPlayerMenu::slot_ArrowClicked(Qt::MouseButton button, QPoint screenpos, bool down)
{
    Q_UNUSED(screenpos);
    if (down || button != Qt::LeftButton)
        return;
    SetVisible(!IsOpen());
}

void CPlayerMenu::slot_TagClicked(Qt::MouseButton button, QPoint screenpos, bool down)
{
    Q_UNUSED(screenpos);
    if (down || button != Qt::LeftButton || !m_pPlayerModel)
        return;
    for (int tag = 1; tag <= TagCount; ++tag) {
        // The ten tags share this slot, and the sender's address gives the number, from 1 to 10.
        if (sender() != &Tag(tag))
            continue;
        // Clicking the tag the player already has takes it away: with tag 3 set, a click on 3
        // stores 0 and a click on 5 stores 5.
        m_pPlayerModel->SetTagID(m_pPlayerModel->GetTagID() == quint32(tag) ? 0 : quint32(tag));
        return;
    }
}

void CPlayerMenu::slot_NotesClicked(Qt::MouseButton button, QPoint screenpos, bool down)
{
    Q_UNUSED(screenpos);
    const CGameModel* pModel = GetGameModel();
    if (down || button != Qt::LeftButton || !m_pPlayerModel || !pModel)
        return;
    // A menu of a table whose window is gone must not make a new window.
    if (TableComposition::IsTableExisting(pModel->GetTableID()))
        TableComposition::EditNotesForPlayer(pModel->GetTableID(), m_pPlayerModel->GetNickname());
}

void CPlayerMenu::slot_BuddyClicked(Qt::MouseButton button, QPoint screenpos, bool down)
{
    Q_UNUSED(screenpos);
    CPluginInterfaceFunctions* pPlugin = TableComposition::Plugin();
    if (down || button != Qt::LeftButton || !m_pPlayerModel || !pPlugin)
        return;
    // The request depends on the state at the click. The buddy flag is not changed here; icon and
    // text wait for signal_BuddyChanged.
    const char* request = m_pPlayerModel->GetBuddy() ? "REMB" : "ADDB";
    pPlugin->SendInternEvent(CEvent("BLST", request, 3, 0, BuddyEventData(m_pPlayerModel->GetNickname())), true);
}

void CPlayerMenu::slot_ChatBlockClicked(Qt::MouseButton button, QPoint screenpos, bool down)
{
    Q_UNUSED(screenpos);
    if (down || button != Qt::LeftButton || !m_pPlayerModel)
        return;
    // The menu redraws through signal_ChatBlockChanged, not from here.
    m_pPlayerModel->SetChatBlock(!m_pPlayerModel->GetChatBlock());
}

void CPlayerMenu::slot_MoreClicked(Qt::MouseButton button, QPoint screenpos, bool down)
{
    Q_UNUSED(screenpos);
    CTableCustomView* pView = GetView();
    if (down || button != Qt::LeftButton || !pView)
        return;
    // mapFromScene() gives viewport coordinates, so the viewport, not the view, has to map them to
    // the screen.
    const QPoint global = pView->viewport()->mapToGlobal(pView->mapFromScene(m_MoreText.scenePos()));
    // Reported as the release of the right button, though the left one was clicked, because the
    // receiver is to treat it as a request for the context menu.
    emit signal_MoreClicked(Qt::RightButton, global, false);
}

void CPlayerMenu::slot_BuddyChanged()
{
    UpdateBuddy();
}

void CPlayerMenu::slot_PlayerTagIDChanged()
{
    UpdateTags();
}

void CPlayerMenu::slot_ChatBlockChanged()
{
    UpdateChatBlock();
}

void CPlayerMenu::slot_HoverEvent()
{
    const bool hovered = m_Background.IsHovered() || m_Arrow.IsHovered();
    QTimer& timer = IsOpen() ? m_AutoHide : m_AutoShow;
    // Open and hovered, or closed and not hovered, is a state to keep, so the timer stops.
    // Otherwise it starts anew: a pointer that leaves the open panel and is back on panel or arrow
    // within 1000 ms keeps it open.
    if (IsOpen() == hovered)
        timer.stop();
    else
        timer.start();
}

void CPlayerMenu::slot_TimerAutoShow()
{
    // Hovering the closed arrow does not open the panel by itself.
}

void CPlayerMenu::slot_TimerAutoHide()
{
    // Goes through SetVisible so that the arrow changes back together with the containers.
    SetVisible(false);
}
