#include "CBuddyViewController.h"

#include "BuddyListForms.h"
#include "CDynamicWidget.h"
#include "CFormTree.h"
#include "CListModel.h"
#include "CNotesEdit.h"
#include "CPixmapCache.h"
#include "CTableView.h"
#include "CUiManager.h"
#include "Pathes.h"
#include "Themes.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

const char* const CBuddyViewController::ButtonNames[ButtonCount] = {
    "PB_Collapse", "PB_Expand", "PB_UnBlock_E", "PB_Block_E", "PB_Remove_E", "PB_UnBlock_C", "PB_Block_C",
    "PB_Remove_C"};
const char* const CBuddyViewController::LabelNames[LabelCount] = {
    "LB_Avatar_E", "LB_NoAvatar_E", "LB_StatusOnline_E", "LB_StatusOffline_E", "LB_Nick_E", "LB_Rating0",
    "LB_Rating1",  "LB_Rating2",    "LB_Rating3",        "LB_Rating4",         "LB_Rating5", "LB_Avatar_C",
    "LB_NoAvatar_C", "LB_StatusOnline_C", "LB_StatusOffline_C", "LB_Nick_C"};

namespace {
void Show(QWidget* widget, bool visible)
{
    if (widget)
        widget->setVisible(visible);
}

// Hides before it shows. A widget shown lays its ancestors out at once: with
// the one it replaces still there, the entry would be wider for a moment,
// and the list would lay out every entry again for a swap that leaves this
// one's size as it was.
void ShowOnly(std::initializer_list<std::pair<QWidget*, bool>> widgets)
{
    for (const auto& widget : widgets)
        if (!widget.second)
            Show(widget.first, false);
    for (const auto& widget : widgets)
        if (widget.second)
            Show(widget.first, true);
}

// Through the pixmap cache: an icon made from the file name decodes the
// file again for every entry. Kept under the name alone: a pixmap loaded by
// file name asks the resource for its date, and each date read the time
// zone file again, seven times for each entry.
QPixmap Picture(const char* name)
{
    const QString key = QStringLiteral("buddylist/") + QLatin1String(name);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap.load(QStringLiteral(":/res/icon/buddylist/%1.png").arg(QLatin1String(name)));
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}
} // namespace

// Made inside its host, the form is styled once with the host's sheets;
// moved there afterwards, every widget of it was styled again.
CBuddyViewController::CBuddyViewController(QString const& nick, QObject* parent, QWidget* host, int lineHeight)
    : CUiViewController(parent, host), m_strNickname(nick), m_iLineHeight(qMax(0, lineHeight))
{
    BuddyListForms::Init();
    // Most entries of a long list stay closed: the open part, most of an
    // entry's widgets, is made when the entry first opens. Most are not in
    // sight either: the closed line waits too when the list asks for it.
    CUiManager::SetPartsLater(QStringLiteral("buddy"), {QStringLiteral("F_Open"), QStringLiteral("F_Closed")});
    CreateWidget(Themes::General(), QStringLiteral("buddy"), Pathes::ToCommonRes(QStringLiteral("res/ui/buddy.ui"), false));
    // The window's container holds only entries: they share one sheet there.
    if (host && GetDynamicWidget())
        GetDynamicWidget()->SetStyleSheetOnParent(true);
}

CBuddyViewController::~CBuddyViewController()
{
    // The views and the editor may sit in a form that outlives this view
    // for a moment; they are this view's, not the form's.
    delete m_pTableView.data();
    delete m_pTournamentView.data();
    delete m_pNotesEdit.data();
}

CTableView* CBuddyViewController::GetTableView() const
{
    return m_pTableView;
}

CTableView* CBuddyViewController::GetTournamentView() const
{
    return m_pTournamentView;
}

CNotesEdit* CBuddyViewController::GetNotesEdit() const
{
    return m_pNotesEdit;
}

bool CBuddyViewController::Init()
{
    CUiViewController::Init();
    return true;
}

void CBuddyViewController::PlaceListView(QPointer<CTableView>& view, QWidget* form, const QString& hostName,
                                         const QString& name, const QString& widths, CListModel* model, bool make)
{
    QWidget* pHost = form ? GetWidget(form, hostName) : nullptr;
    if (!pHost) {
        if (view) {
            view->hide();
            view->setParent(nullptr);
            view->deleteLater();
        }
        view.clear();
        return;
    }
    if (!view) {
        if (!make)
            return;
        // Relative widths, so every column shows in the entry's narrow
        // window; the player may change them.
        view = new CTableView(name, widths, false, QString(), true, nullptr);
        // The rows keep the order the server sent them in: an arrow in the
        // header would claim an order they do not have.
        view->horizontalHeader()->setSortIndicatorShown(false);
        // Reported as the view's own, so the framework hands it to the
        // entry's controller.
        connect(view, &CTableView::signal_TableViewDoubleClicked, this,
                &CUiViewController::signal_TableViewDoubleClicked);
        BindModel(view, model);
    }
    if (!pHost->layout())
        new QHBoxLayout(pHost);
    if (pHost->layout()->indexOf(view) < 0)
        pHost->layout()->addWidget(view);
    view->show();
}

void CBuddyViewController::PlaceNotesEdit(QWidget* form, bool make)
{
    QWidget* pNotesHost = form ? GetWidget(form, QStringLiteral("W_NotesWidget")) : nullptr;
    if (!pNotesHost) {
        if (m_pNotesEdit) {
            m_pNotesEdit->hide();
            m_pNotesEdit->setParent(nullptr);
            m_pNotesEdit->deleteLater();
        }
        m_pNotesEdit.clear();
        return;
    }
    if (!m_pNotesEdit) {
        if (!make)
            return;
        m_pNotesEdit = new CNotesEdit(m_strNickname, pNotesHost);
        connect(m_pNotesEdit, &QObject::destroyed, this, &CBuddyViewController::slot_NotesEditDestroyed);
    }
    if (!pNotesHost->layout())
        new QVBoxLayout(pNotesHost);
    if (pNotesHost->layout()->indexOf(m_pNotesEdit) < 0)
        pNotesHost->layout()->addWidget(m_pNotesEdit);
    m_pNotesEdit->show();
}

// A list of many buddies is mostly closed entries: their views and editor,
// with the styling and the first layouts each of them queues, wait until the
// player opens the entry.
void CBuddyViewController::PlaceContents(QWidget* form, bool make)
{
    PlaceListView(m_pTableView, form, QStringLiteral("W_TableList"), QStringLiteral("TV_TableList"),
                  QStringLiteral("32,26,24,18"), m_pTableModel, make);
    PlaceListView(m_pTournamentView, form, QStringLiteral("W_TournamentList"), QStringLiteral("TV_TournamentList"),
                  QStringLiteral("30,20,20,10,20"), m_pTournamentModel, make);
    PlaceNotesEdit(form, make);
}

void CBuddyViewController::SetWidget(QWidget* form)
{
    m_pForm = form;
    m_pOpen = form ? GetFrame(form, QStringLiteral("F_Open")) : nullptr;
    m_pClosed = form ? GetFrame(form, QStringLiteral("F_Closed")) : nullptr;
    if (m_pClosed && CFormTree::IsPartLeft(m_pClosed)) {
        if (m_iLineHeight > 0) {
            m_iClosedMinimumHeight = m_pClosed->minimumHeight();
            m_pClosed->setMinimumHeight(m_iLineHeight);
        } else
            CUiManager::BuildPart(m_pClosed);
    }
    // An entry opened before has its views and editor to move in.
    if (m_pTableView || m_pTournamentView || m_pNotesEdit)
        CUiManager::BuildPart(m_pOpen);
    PlaceContents(form, false);
    FindParts(form);
    if (m_pOpen && m_pClosed) {
        m_pOpen->hide();
        m_pClosed->show();
    }
}

void CBuddyViewController::FindParts(QWidget* form)
{
    for (int i = 0; i < ButtonCount; ++i) {
        m_pButtons[i] = form ? GetPushButton(form, QLatin1String(ButtonNames[i])) : nullptr;
        if (m_pButtons[i])
            connect(m_pButtons[i], &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked,
                    Qt::UniqueConnection);
    }
    for (int i = 0; i < LabelCount; ++i)
        m_pLabels[i] = form ? GetLabel(form, QLatin1String(LabelNames[i])) : nullptr;
    for (ELabel avatar : {AvatarE, NoAvatarE, AvatarC, NoAvatarC})
        if (m_pLabels[avatar])
            m_pLabels[avatar]->setScaledContents(true);
    // A nickname is never markup, whatever a theme's form says.
    for (ELabel nick : {NickE, NickC}) {
        if (m_pLabels[nick]) {
            m_pLabels[nick]->setTextFormat(Qt::PlainText);
            m_pLabels[nick]->setText(m_strNickname);
        }
    }
    const struct
    {
        ELabel label;
        const char* picture;
    } pictures[] = {{StatusOnlineE, "online"}, {StatusOnlineC, "online"},   {StatusOfflineE, "offline"},
                    {StatusOfflineC, "offline"}, {NoAvatarE, "noavatar"}, {NoAvatarC, "noavatar"},
                    {Rating0, "rating0"},       {Rating1, "rating1"},     {Rating2, "rating2"},
                    {Rating3, "rating3"},       {Rating4, "rating4"},     {Rating5, "rating5"}};
    for (const auto& picture : pictures)
        if (m_pLabels[picture.label])
            m_pLabels[picture.label]->setPixmap(Picture(picture.picture));
    const char* const buttonPictures[ButtonCount] = {"collapse", "expand", "unblock", "block",
                                                     "remove",   "unblock", "block", "remove"};
    for (int i = 0; i < ButtonCount; ++i)
        if (m_pButtons[i])
            m_pButtons[i]->setIcon(QIcon(Picture(buttonPictures[i])));
    // The tabs carry no titles; their pictures tell them apart.
    if (QTabWidget* pTabs = form ? GetTabWidget(form, QStringLiteral("TW_Tabs")) : nullptr) {
        const char* const tabPictures[] = {"notes", "tables", "tournaments"};
        for (int i = 0; i < pTabs->count() && i < 3; ++i)
            pTabs->setTabIcon(i, QIcon(Picture(tabPictures[i])));
    }
}

void CBuddyViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    if (identifier == QLatin1String("LB_Nick")) {
        SetProperty(m_pLabels[NickE], name, value);
        SetProperty(m_pLabels[NickC], name, value);
        return;
    }
    for (EButton button : {RemoveE, RemoveC, BlockE, BlockC, UnBlockE, UnBlockC}) {
        if (identifier == QLatin1String(ButtonNames[button])) {
            SetProperty(m_pButtons[button], name, value);
            return;
        }
    }
    CUiViewController::slot_SetProperty(identifier, name, value);
}

void CBuddyViewController::BindModel(CTableView* view, CListModel* model)
{
    if (!model)
        return;
    if (CDynamicWidget* pWidget = GetDynamicWidget()) {
        model->slot_CssChanged(pWidget->GetCurrentCss());
        connect(pWidget, &CDynamicWidget::signal_CssChanged, model, &CListModel::slot_CssChanged,
                Qt::UniqueConnection);
    }
    if (view && view->model() != model) {
        view->setModel(model);
        // The columns start at their relative default widths.
        view->Recalculate(view->GetDefaultWidths());
    }
}

void CBuddyViewController::slot_SetListViewModel(const QString& identifier, CListModel* model)
{
    if (identifier == QLatin1String("Buddy_TournamentList")) {
        m_pTournamentModel = model;
        BindModel(m_pTournamentView, model);
    } else if (identifier == QLatin1String("Buddy_TableList")) {
        m_pTableModel = model;
        BindModel(m_pTableView, model);
    } else
        CUiViewController::slot_SetListViewModel(identifier, model);
}

bool CBuddyViewController::MakeClosedLine()
{
    if (!m_pClosed || !CUiManager::BuildPart(m_pClosed))
        return false;
    m_pClosed->setMinimumHeight(m_iClosedMinimumHeight);
    m_iLineHeight = 0;
    FindParts(m_pForm);
    emit signal_PartMade();
    return true;
}

bool CBuddyViewController::IsClosedLineMade() const
{
    return m_pClosed && !CFormTree::IsPartLeft(m_pClosed);
}

int CBuddyViewController::ClosedLineHeight() const
{
    if (!IsClosedLineMade())
        return 0;
    // Measured with the sheet's fonts and sizes, which polishing gives.
    m_pClosed->ensurePolished();
    return qMax(m_pClosed->sizeHint().height(), m_pClosed->minimumSizeHint().height());
}

void CBuddyViewController::slot_CollapseBuddyInfo()
{
    Show(m_pOpen, false);
    Show(m_pClosed, true);
}

void CBuddyViewController::slot_ExpandBuddyInfo()
{
    if (m_pOpen && CUiManager::BuildPart(m_pOpen)) {
        FindParts(m_pForm);
        emit signal_PartMade();
    }
    if (m_pOpen)
        PlaceContents(m_pForm, true);
    Show(m_pClosed, false);
    Show(m_pOpen, true);
}

void CBuddyViewController::slot_StatusOnline(bool online)
{
    ShowOnly({{m_pLabels[StatusOnlineC], online},
              {m_pLabels[StatusOnlineE], online},
              {m_pLabels[StatusOfflineC], !online},
              {m_pLabels[StatusOfflineE], !online}});
}

void CBuddyViewController::slot_RatingChanged(int Rating)
{
    const int shown = qBound(0, Rating, 5);
    for (int i = 0; i <= 5; ++i)
        if (i != shown)
            Show(m_pLabels[Rating0 + i], false);
    Show(m_pLabels[Rating0 + shown], true);
}

void CBuddyViewController::slot_PlayerBlocked(bool blocked)
{
    ShowOnly({{m_pButtons[BlockC], !blocked},
              {m_pButtons[BlockE], !blocked},
              {m_pButtons[UnBlockC], blocked},
              {m_pButtons[UnBlockE], blocked}});
}

void CBuddyViewController::slot_SetAvatar(QString avatar)
{
    QImage image;
    const bool loaded = !avatar.isEmpty() && CPixmapCache::ReadPicture(avatar, image) && !image.isNull();
    for (ELabel label : {AvatarE, AvatarC}) {
        if (!m_pLabels[label])
            continue;
        m_pLabels[label]->setPixmap(loaded ? QPixmap::fromImage(image) : QPixmap());
    }
    ShowOnly({{m_pLabels[AvatarE], loaded},
              {m_pLabels[AvatarC], loaded},
              {m_pLabels[NoAvatarE], !loaded},
              {m_pLabels[NoAvatarC], !loaded}});
}

void CBuddyViewController::slot_NotesEditDestroyed()
{
    if (sender() == m_pNotesEdit.data() || m_pNotesEdit.isNull())
        m_pNotesEdit.clear();
}
