#include "CBuddyListViewController.h"

#include "BuddyListForms.h"
#include "BuddyListLog.h"
#include "CBuddyController.h"
#include "CBuddyViewController.h"
#include "CBuddyEntryLayout.h"
#include "CBuddyList.h"
#include "CDynamicWidget.h"
#include "CPixmapCache.h"
#include "CPlayerLists.h"
#include "CTitleBar.h"
#include "Pathes.h"
#include "Themes.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

CBuddyListViewController::CBuddyListViewController(QObject* parent) : CUiViewController(parent, nullptr)
{
    BuddyListForms::Init();
    CreateWidget(Themes::General(), QStringLiteral("buddylist"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/buddylist.ui"), false));
    SetWidget(nullptr);
}

CBuddyListViewController::~CBuddyListViewController()
{
    DeleteEntries();
}

void CBuddyListViewController::Init()
{
    CUiViewController::Init();
    UseCustomWindow(new CTitleBar(Themes::General(), QString()), QString());
}

CBuddyController* CBuddyListViewController::GetEntry(const QString& nickname) const
{
    return m_mapEntries.value(nickname).data();
}

QStringList CBuddyListViewController::EntryOrder() const
{
    QStringList order;
    if (!m_pBuddies || !m_pBuddies->layout())
        return order;
    QHash<const QWidget*, QString> nicknames;
    for (auto it = m_mapEntries.cbegin(); it != m_mapEntries.cend(); ++it) {
        if (it.value() && it.value()->GetView() && it.value()->GetView()->GetDynamicWidget())
            nicknames.insert(it.value()->GetView()->GetDynamicWidget(), it.key());
    }
    QLayout* pLayout = m_pBuddies->layout();
    for (int i = 0; i < pLayout->count(); ++i) {
        const auto it = nicknames.constFind(pLayout->itemAt(i)->widget());
        if (it != nicknames.cend())
            order << it.value();
    }
    return order;
}

void CBuddyListViewController::SetWidget(QWidget* form)
{
    m_pBuddies = form ? GetWidget(form, QStringLiteral("W_Buddies")) : nullptr;
    m_pUserName = form ? GetLabel(form, QStringLiteral("LB_UserName")) : nullptr;
    m_pOnlineBuddies = form ? GetLabel(form, QStringLiteral("LB_OnlineBuddies")) : nullptr;
    m_pOfflineBuddies = form ? GetLabel(form, QStringLiteral("LB_OfflineBuddies")) : nullptr;
    m_pAvatar = form ? GetLabel(form, QStringLiteral("LB_Avatar")) : nullptr;
    m_pNoAvatar = form ? GetLabel(form, QStringLiteral("LB_NoAvatar")) : nullptr;
    m_pHideMe = form ? GetCheckBox(form, QStringLiteral("CB_HideMe")) : nullptr;
    m_pAddBuddy = form ? GetPushButton(form, QStringLiteral("PB_AddBuddy")) : nullptr;
    // The entries of the old form went with it; the map only forgets them.
    m_mapEntries.clear();
    m_lstWaiting.clear();
    m_iLineHeight = 0;
    // Scrolling brings other entries in sight.
    for (QWidget* pAncestor = m_pBuddies ? m_pBuddies->parentWidget() : nullptr; pAncestor;
         pAncestor = pAncestor->parentWidget()) {
        if (auto* pArea = qobject_cast<QAbstractScrollArea*>(pAncestor)) {
            connect(pArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
                    &CBuddyListViewController::MakeSeenLinesLater, Qt::UniqueConnection);
            break;
        }
    }

    // The own nickname is never markup, whatever a theme's form says.
    if (m_pUserName)
        m_pUserName->setTextFormat(Qt::PlainText);
    if (m_pNoAvatar)
        m_pNoAvatar->setPixmap(QPixmap(QStringLiteral(":/res/icon/buddylist/noavatar.png")));
    if (m_pAddBuddy)
        m_pAddBuddy->setIcon(QIcon(QStringLiteral(":/res/icon/buddylist/addbuddy.png")));
    for (QLabel* pLabel : {m_pAvatar.data(), m_pNoAvatar.data()}) {
        if (!pLabel)
            continue;
        pLabel->setScaledContents(true);
        pLabel->installEventFilter(this);
    }
    if (m_pHideMe)
        connect(m_pHideMe, &QCheckBox::stateChanged, this, &CUiViewController::slot_CheckBoxChangedState,
                Qt::UniqueConnection);
    if (m_pAddBuddy)
        connect(m_pAddBuddy, &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked,
                Qt::UniqueConnection);
}

void CBuddyListViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    QWidget* pWidget = nullptr;
    if (identifier == QLatin1String("PB_AddBuddy"))
        pWidget = m_pAddBuddy;
    else if (identifier == QLatin1String("LB_UserName"))
        pWidget = m_pUserName;
    else if (identifier == QLatin1String("LB_OnlineBuddies"))
        pWidget = m_pOnlineBuddies;
    else if (identifier == QLatin1String("LB_OfflineBuddies"))
        pWidget = m_pOfflineBuddies;
    else if (identifier == QLatin1String("CB_HideMe")) {
        // Showing the stored flag is no request of the player's.
        if (m_pHideMe) {
            const bool wasBlocked = m_pHideMe->blockSignals(true);
            SetProperty(m_pHideMe, name, value);
            m_pHideMe->blockSignals(wasBlocked);
        }
        return;
    } else {
        CUiViewController::slot_SetProperty(identifier, name, value);
        return;
    }
    SetProperty(pWidget, name, value);
}

void CBuddyListViewController::DeleteEntries()
{
    const QMap<QString, QPointer<CBuddyController>> entries = m_mapEntries;
    m_mapEntries.clear();
    m_lstWaiting.clear();
    for (const QPointer<CBuddyController>& pEntry : entries) {
        if (!pEntry)
            continue;
        if (CUiViewController* pView = pEntry->GetView())
            delete pView->GetDynamicWidget();
        delete pEntry.data();
    }
}

void CBuddyListViewController::slot_RefreshBuddyList()
{
    // Asked again by an event delivered while the entries are made: the
    // making starts over once that event has returned.
    if (m_bRefreshing) {
        m_bRefreshAgain = true;
        return;
    }
    const QPointer<CBuddyListViewController> self(this);
    m_bRefreshing = true;
    do {
        m_bRefreshAgain = false;
        MakeEntries();
    } while (self && m_bRefreshAgain);
    if (!self)
        return;
    m_bRefreshing = false;
    if (!lcBuddyListShown().isDebugEnabled())
        return;
    QStringList shown;
    for (const QString& nickname : EntryOrder())
        shown << nickname + (CPlayerModel::GetInstance(nickname)->GetOnline() ? QStringLiteral(" online")
                                                                               : QStringLiteral(" offline"));
    qCDebug(lcBuddyListShown).noquote() << "buddy list shows:" << (shown.isEmpty() ? QStringLiteral("none") : shown.join(QStringLiteral(", ")));
}

void CBuddyListViewController::MakeEntries()
{
    const QPointer<QWidget> pBuddies = m_pBuddies;
    if (!pBuddies)
        return;
    const QPointer<CBuddyListViewController> self(this);
    pBuddies->hide();
    DeleteEntries();
    QLayout* pLayout = EntryLayout();
    // A copy: an event delivered below may change the player's list.
    const auto buddies = CPlayerLists::GetInstance()->GetBuddyList();
    // Styling a closed line's widgets is most of an entry's cost, and a long
    // list shows a few of them: past as many as the screen could show, an
    // entry holds its line's height and makes the line when it comes in
    // sight. The first entry made gives the height.
    int shown = 0;
    const QScreen* pScreen = pBuddies->screen();
    const int screenHeight = pScreen ? pScreen->availableGeometry().height() : 0;
    for (const QPointer<CPlayerModel>& pModel : buddies) {
        if (!pModel)
            continue;
        const QString nickname = pModel->GetNickname();
        // A buddy appended twice (a "BADD" while the window was closed) is
        // one entry.
        if (m_mapEntries.contains(nickname))
            continue;
        const bool later = m_iLineHeight > 0 && shown * m_iLineHeight > screenHeight;
        auto* pEntry = new CBuddyController(pBuddies, nickname, later ? m_iLineHeight : 0);
        ++shown;
        m_mapEntries.insert(nickname, pEntry);
        if (later)
            m_lstWaiting.append(pEntry);
        else if (m_iLineHeight <= 0 && pEntry->GetBuddyView())
            m_iLineHeight = pEntry->GetBuddyView()->ClosedLineHeight();
        connect(pEntry, &CBuddyController::signal_PlayerRemoved, this, &CBuddyListViewController::slot_PlayerRemoved);
        if (pEntry->GetView() && pEntry->GetView()->GetDynamicWidget())
            pLayout->addWidget(pEntry->GetView()->GetDynamicWidget());
        // Each widget made queues its polish request, and Qt compares every
        // layout request posted to a widget with events pending against the
        // whole queue: with all entries' requests still queued, making the
        // list took time in the square of its length. Delivered entry by
        // entry, the queue holds one entry's requests at most.
        QCoreApplication::sendPostedEvents();
        if (!self)
            return;
        // A new form took the entries with it, or the list is to be made
        // again: the caller starts over.
        if (m_bRefreshAgain || m_pBuddies != pBuddies) {
            m_bRefreshAgain = true;
            return;
        }
    }
    pBuddies->show();
}

// The form's layout of W_Buddies, while it holds nothing, gives way to the
// column of entries with the form's margins and spacing; a layout a theme
// filled with more stays.
QLayout* CBuddyListViewController::EntryLayout()
{
    QLayout* pLayout = m_pBuddies->layout();
    if (qobject_cast<CBuddyEntryLayout*>(pLayout))
        return pLayout;
    if (pLayout && (pLayout->count() > 0 || !qobject_cast<QBoxLayout*>(pLayout)))
        return pLayout;
    auto* pEntries = new CBuddyEntryLayout;
    connect(pEntries, &CBuddyEntryLayout::signal_Placed, this, &CBuddyListViewController::MakeSeenLinesLater);
    if (pLayout) {
        pEntries->setContentsMargins(pLayout->contentsMargins());
        pEntries->setSpacing(pLayout->spacing());
        delete pLayout;
    }
    m_pBuddies->setLayout(pEntries);
    return pEntries;
}

void CBuddyListViewController::MakeSeenLinesLater()
{
    if (m_bSeenLinesAsked || m_lstWaiting.isEmpty())
        return;
    m_bSeenLinesAsked = true;
    // Queued with the event loop's normal priority: it comes before the
    // window's next paint, which waits with a lower one.
    QMetaObject::invokeMethod(this, &CBuddyListViewController::slot_MakeSeenLines, Qt::QueuedConnection);
}

void CBuddyListViewController::slot_MakeSeenLines()
{
    m_bSeenLinesAsked = false;
    if (!m_pBuddies || !m_pBuddies->isVisible() || m_lstWaiting.isEmpty())
        return;
    // The part of W_Buddies its ancestors leave in sight (the scroll area's
    // viewport above all), in W_Buddies' own coordinates.
    QRect seen = m_pBuddies->rect();
    QPoint offset;
    for (QWidget* pWidget = m_pBuddies; !pWidget->isWindow() && pWidget->parentWidget();
         pWidget = pWidget->parentWidget()) {
        offset += pWidget->pos();
        seen &= pWidget->parentWidget()->rect().translated(-offset);
    }
    if (seen.isEmpty())
        return;
    const QPointer<CBuddyListViewController> self(this);
    // A copy: making a line delivers signals to the entry's controller.
    const QList<QPointer<CBuddyController>> waiting = m_lstWaiting;
    QList<QPointer<CBuddyController>> still;
    for (const QPointer<CBuddyController>& pEntry : waiting) {
        CBuddyViewController* pView = pEntry ? pEntry->GetBuddyView() : nullptr;
        QWidget* pWidget = pView ? pView->GetDynamicWidget() : nullptr;
        if (!pWidget || pView->IsClosedLineMade())
            continue;
        // Not yet placed by the column (just made): its place is not known.
        if (pWidget->isHidden() || !pWidget->testAttribute(Qt::WA_Moved) || !pWidget->geometry().intersects(seen)) {
            still.append(pEntry);
            continue;
        }
        pView->MakeClosedLine();
        if (!self)
            return;
    }
    m_lstWaiting = still;
}

void CBuddyListViewController::slot_ForwardEvent(QString nickname, CEvent e)
{
    CBuddyController* pEntry = m_mapEntries.value(nickname).data();
    if (!pEntry)
        return;
    // A reply changes its own entry alone: the column reads only its size.
    const QPointer<CBuddyEntryLayout> pColumn =
        m_pBuddies ? qobject_cast<CBuddyEntryLayout*>(m_pBuddies->layout()) : nullptr;
    QWidget* pWidget = pEntry->GetView() ? pEntry->GetView()->GetDynamicWidget() : nullptr;
    if (pColumn && pWidget)
        pColumn->BeginChange(pWidget);
    pEntry->ProcessPacket(e.data);
    if (pColumn)
        pColumn->EndChange();
}

void CBuddyListViewController::slot_PlayerRemoved(QString nick)
{
    const QPointer<CBuddyController> pEntry = m_mapEntries.take(nick);
    if (pEntry.isNull())
        return;
    // The entry is still inside its own packet handler: it goes on the next
    // turn of the event loop, out of sight at once.
    if (CUiViewController* pView = pEntry->GetView()) {
        if (QWidget* pWidget = pView->GetDynamicWidget())
            pWidget->hide();
    }
    pEntry->deleteLater();
    CPlayerLists::GetInstance()->RemoveFromBuddyList(nick);
    if (CBuddyList::IsExisting())
        CBuddyList::GetInstance()->RemoveBuddy(nick);
}

void CBuddyListViewController::slot_SetUserAvatar(QString avatar)
{
    QImage image;
    const bool loaded = !avatar.isEmpty() && CPixmapCache::ReadPicture(avatar, image) && !image.isNull();
    if (m_pAvatar) {
        m_pAvatar->setPixmap(loaded ? QPixmap::fromImage(image) : QPixmap());
        m_pAvatar->setVisible(loaded);
    }
    if (m_pNoAvatar)
        m_pNoAvatar->setVisible(!loaded);
}

bool CBuddyListViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == m_pAvatar || watched == m_pNoAvatar))
        emit signal_CustomAvatarClicked();
    return CUiViewController::eventFilter(watched, event);
}
