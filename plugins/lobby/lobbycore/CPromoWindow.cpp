/*
 * Puts a content widget into a frame window with optional web views beside it. The setters store a
 * value and end in UpdateSize(), which does all the layout. Window resizes reach it through
 * event() and content changes through eventFilter(). Two flags tell it which side moved, and a
 * third stops it from re-entering itself. Nothing is laid out before FitContent() has run, and the
 * destruction of the content takes the window with it.
 */
#include "CPromoWindow.h"

#include "CScreenPositionHelper.h"
#include "CWebSessionHandler.h"
#include "LobbyLog.h"
#include "CWebView.h"

#include <QCloseEvent>
#include <QEvent>

CPromoWindow::CPromoWindow(QWidget* content, Fit fit) : QWidget(nullptr), m_pContent(content)
{
    // Made before the early return, so GetScreenPosition() gives a helper even for a window
    // without content.
    m_pScreenPosition = new CScreenPositionHelper(this, Qt::AlignCenter, nullptr);
    m_pScreenPosition->setParent(this);
    if (!content)
        return;
    connect(content, &QObject::destroyed, this, &QObject::deleteLater);

    // The window takes the content's place: its parent, kind and modality.
    const Qt::WindowModality modality = content->windowModality();
    content->setWindowModality(Qt::NonModal);
    const Qt::WindowFlags flags = content->windowFlags();
    // The content's parent and flags must be read before it moves in: its own setParent() below
    // makes this window the parent and resets the flags.
    setParent(content->parentWidget(), flags);
    setWindowModality(modality);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(content->windowTitle());

    content->installEventFilter(this);
    // The size stays the same, but the call marks it as explicitly set. Otherwise Qt would adjust
    // the content to its size hint on the first show.
    content->resize(content->size());
    content->setParent(this, Qt::Widget);
    content->move(0, 0);
    if (fit == Fit::Now)
        FitContent();
}

// Takes the content's size and title as they are at this moment, so after Fit::Later it must wait
// until the content is filled. Only the first call with a living content has an effect.
void CPromoWindow::FitContent()
{
    if (m_bFitted || !m_pContent)
        return;
    m_bFitted = true;
    m_InitialSize = m_pContent->size();
    setWindowTitle(m_pContent->windowTitle());
    resize(m_InitialSize);
    SetAllWebViewUrls();
    UpdateSize();
}

CPromoWindow::~CPromoWindow()
{
    // QWidget's destructor deletes its children, so the content must be detached to survive. The
    // filter comes off first, so that events caused by the detaching start no layout pass.
    if (m_pContent) {
        m_pContent->removeEventFilter(this);
        // The content outlives its frame.
        m_pContent->setParent(nullptr);
    }
    delete m_pBottom.data();
    delete m_pRight.data();
    delete m_pCorner.data();
}

QSize CPromoWindow::minimumSizeHint() const
{
    // Without its content (the window goes on the next turn of the event
    // loop) its own size stands.
    if (!m_pContent)
        return size();
    // A content minimum of 400x300 with promotion sizes 200 and 100 gives 600x400.
    return m_pContent->minimumSize() + QSize(m_iWidth, m_iHeight);
}

void CPromoWindow::slot_SetLongerBottom(bool longer)
{
    if (longer == m_bLongerBottom)
        return;
    m_bLongerBottom = longer;
    UpdateSize();
}

void CPromoWindow::slot_SetWidth(int width)
{
    if (width == m_iWidth)
        return;
    m_iWidth = width;
    UpdateSize();
}

void CPromoWindow::slot_SetHeight(int height)
{
    if (height == m_iHeight)
        return;
    m_iHeight = height;
    UpdateSize();
}

void CPromoWindow::slot_SetBottom(QUrl url)
{
    if (url == m_urlBottom)
        return;
    m_urlBottom = url;
    UpdateWebViews();
}

void CPromoWindow::slot_SetRight(QUrl url)
{
    if (url == m_urlRight)
        return;
    m_urlRight = url;
    UpdateWebViews();
}

void CPromoWindow::slot_SetCorner(QUrl url)
{
    if (url == m_urlCorner)
        return;
    m_urlCorner = url;
    UpdateWebViews();
}

// Visits all three views even when one address changed; SetWebViewUrl() loads nothing in a view
// whose url() already matches.
void CPromoWindow::SetAllWebViewUrls()
{
    SetWebViewUrl(m_pBottom, m_urlBottom);
    SetWebViewUrl(m_pRight, m_urlRight);
    SetWebViewUrl(m_pCorner, m_urlCorner);
}

void CPromoWindow::UpdateWebViews()
{
    SetAllWebViewUrls();
    UpdateSize();
}

void CPromoWindow::SetWebViewUrl(QPointer<CWebView>& view, const QUrl& url)
{
    // Only web pages: another scheme (a file, a script) gets no view.
    const bool showable = CWebSessionHandler::IsShowableLink(url.toString());
    if (!url.isEmpty() && !showable)
        qCWarning(lcLobby) << "promotion window: a page that is no web page is not shown";
    if (url.isEmpty() || !showable) {
        if (view) {
            view->deleteLater();
            // Emptied at once, so that UpdateSize() skips a view that still waits for its
            // deletion.
            view.clear();
        }
        return;
    }
    if (!view) {
        view = new CWebView(this);
        // A child added to a window that is already visible stays hidden until it is shown itself.
        view->show();
    }
    if (view->url() != url)
        view->setUrl(url);
}

void CPromoWindow::UpdateSize()
{
    // Without the content there is nothing to keep in step: the window goes
    // on the next turn of the event loop.
    if (m_bUpdating || !m_pContent || !m_bFitted)
        return;
    // The resizing below can send resize events straight back here; those nested calls return at
    // the guard.
    m_bUpdating = true;
    QWidget* pContent = m_pContent;
    const QSize extra(m_iWidth, m_iHeight);
    QSize outer = size();
    QSize inner = pContent->size();
    const bool fixedHeight = pContent->minimumHeight() == pContent->maximumHeight() ||
                             pContent->sizePolicy().verticalPolicy() == QSizePolicy::Fixed;
    const bool fixedWidth = pContent->minimumWidth() == pContent->maximumWidth() ||
                            pContent->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed;
    // With extra 200x100, a content changed to 800x600 makes the window 1000x700, and a window
    // changed to 1000x700 makes the content 800x600.
    if (m_bContentResizing)
        outer = inner + extra;
    if (m_bWindowResizing)
        inner = outer - extra;
    // The content's minimum beats the window's size: with a minimum width of 900, an inner width
    // of 800 becomes 900 and the outer one 1100.
    if (inner.width() < pContent->minimumWidth()) {
        inner.setWidth(pContent->minimumWidth());
        outer.setWidth(inner.width() + m_iWidth);
    }
    if (inner.height() < pContent->minimumHeight()) {
        inner.setHeight(pContent->minimumHeight());
        outer.setHeight(inner.height() + m_iHeight);
    }
    // What the content's layout would like at least holds against the
    // player's resize and at the first show. A change inside the content
    // (another game's buttons, a panel shown) leaves the size the player
    // gave the window: the content makes do with it.
    const QSize hint = m_bContentResizing ? QSize() : pContent->minimumSizeHint();
    // A default QSize is -1x-1, so neither test can hit while the content is the side that
    // changed.
    if (inner.width() < hint.width()) {
        inner.setWidth(hint.width());
        outer.setWidth(inner.width() + m_iWidth);
    }
    if (inner.height() < hint.height()) {
        inner.setHeight(hint.height());
        outer.setHeight(inner.height() + m_iHeight);
    }
    // A content that is fixed in one direction fixes the window in it too, so the two cannot be
    // dragged apart.
    if (fixedHeight)
        setFixedHeight(outer.height());
    if (fixedWidth)
        setFixedWidth(outer.width());
    if (size() != outer)
        resize(outer);
    if (pContent->size() != inner)
        pContent->resize(inner);

    // For an inner size of 800x600 and extra 200x100, the right band is 200x600 at (800,0) and the
    // bottom one 800x100 at (0,600). When both views exist, either the bottom grows to 1000 wide
    // or the right to 700 high.
    QRect right(inner.width(), 0, m_iWidth, inner.height());
    QRect bottom(0, inner.height(), inner.width(), m_iHeight);
    const QRect corner(inner.width(), inner.height(), m_iWidth, m_iHeight);
    if (m_pBottom && m_pRight) {
        // One of the two covers the corner square.
        if (m_bLongerBottom)
            bottom.setWidth(inner.width() + m_iWidth);
        else
            right.setHeight(inner.height() + m_iHeight);
    }
    if (m_pRight)
        m_pRight->setGeometry(right);
    if (m_pBottom)
        m_pBottom->setGeometry(bottom);
    if (m_pCorner)
        m_pCorner->setGeometry(corner);
    m_bUpdating = false;
}

bool CPromoWindow::event(QEvent* e)
{
    if (e->type() == QEvent::Resize) {
        m_bWindowResizing = true;
        UpdateSize();
        m_bWindowResizing = false;
    }
    return QWidget::event(e);
}

bool CPromoWindow::eventFilter(QObject* object, QEvent* e)
{
    if (object == m_pContent) {
        if (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest) {
            m_bContentResizing = true;
            UpdateSize();
            m_bContentResizing = false;
        } else if (e->type() == QEvent::ShowToParent && m_bFirstShowPending) {
            m_bFirstShowPending = false;
            // Neither resizing flag is set, so this pass applies the content's size hint, which
            // passes started by the content skip.
            UpdateSize();
        }
    }
    return QWidget::eventFilter(object, e);
}

void CPromoWindow::closeEvent(QCloseEvent* e)
{
    if (m_pContent) {
        // The content decides whether the window closes.
        e->ignore();
        // If closing deletes the content, its destroyed signal schedules this window's deletion;
        // if the content refuses, both stay.
        m_pContent->close();
        return;
    }
    QWidget::closeEvent(e);
}
