#include "CCustomView.h"

#include "CCssManager.h"
#include "CCssStyle.h"
#include "CCustomScene.h"
#include "CCustomViewData.h"
#include "CCustomViewManager.h"
#include "CScenePixmapItem.h"
#include "CSceneTextItem.h"
#include "CSettings.h"
#include "CThemeContainer.h"
#include "CThemeContainerElement.h"

#include <QMouseEvent>
#include <QResizeEvent>

#include <algorithm>

namespace {
// How many element sets of a view keep their parsed layouts.
constexpr int CustomViewKeptElementSets = 12;
} // namespace

bool IsValidDesignSize(QSize size)
{
    return size.width() > 0 && size.height() > 0;
}

CCustomView::CCustomView(CThemeContainer* container, const QString& name) : m_pContainer(container)
{
    qRegisterMetaType<CCustomViewData*>();
    qRegisterMetaType<CCssStyle*>();
    m_ResizeTimer.setSingleShot(true);
    m_ResizeTimer.setInterval(ResizeDelayMs);
    connect(&m_ResizeTimer, &QTimer::timeout, this, &CCustomView::slot_ViewGotResizedTimer);
    m_pScene = new CCustomScene(this);
    setScene(m_pScene);

    setInteractive(true);
    // No background cache: the background is one plain colour, so filling
    // it costs no more than copying it, and the cache held a picture of the
    // whole viewport for every open window.
    setCacheMode(QGraphicsView::CacheNone);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    // DontClipPainter: kept by value, Qt 5 hides the name.
    setOptimizationFlag(QGraphicsView::OptimizationFlag(0x1), true);
    // The scene's items put back what they change of the painter; a full
    // save and restore around each item re-applied the whole painter state
    // (clip, transform) for every item a repaint reached.
    setOptimizationFlag(QGraphicsView::DontSavePainterState, true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeAnchor(QGraphicsView::AnchorViewCenter);
    setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    setFrameStyle(0);
    setMouseTracking(true);

    const QString strName = name.toLower();
    if (strName == m_strViewName)
        return;
    m_strViewName = strName;

    int height = -1;
    int width = -1;
    bool bResizeable = true;
    if (m_pContainer) {
        CThemeContainerElement* pElement = m_pContainer->GetElement();
        height = pElement->GetDefaultHeight(m_strViewName);
        width = pElement->GetDefaultWidth(m_strViewName);
        bResizeable = pElement->IsResizeable(m_strViewName);
    }
    if (height > 0 || width > 0)
        resize(width > 0 ? width : this->width(), height > 0 ? height : this->height());
    if (bResizeable) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setMinimumSize(size());
        setMaximumSize(size());
    }

    if (m_pCssManager)
        m_pCssManager->deleteLater();
    m_pCssManager = new CCssManager(this, m_pContainer, m_strViewName);
    connect(m_pCssManager, &CCssManager::signal_CssChanged, this, &CCustomView::slot_CssChanged);
    m_pCssManager->Init();

    SetCustomViewDataVariableElements(QStringList());

    if (CSettings::GetInstance()->GetShowFps())
        CreateFpsDisplay();

    Update(size());
    FitInView();
}

CCustomView::~CCustomView()
{
    m_ResizeTimer.stop();
    delete m_pFpsText;
    m_pFpsText = nullptr;
    delete m_pFpsBackground;
    m_pFpsBackground = nullptr;
    // The scene takes the registered items out of itself, unharmed, and
    // deletes its container items.
    delete m_pScene;
}

void CCustomView::CreateFpsDisplay()
{
    m_pFpsText = new CSceneTextItem();
    m_pFpsText->Init(this, QStringLiteral("fps.txt"));
    m_pFpsBackground = new CScenePixmapItem();
    m_pFpsBackground->Init(this, QStringLiteral("fps.bg"));
    m_pFpsTracker = new CFPSTracker(this);
    connect(m_pFpsTracker, &CFPSTracker::signal_FPS, this, &CCustomView::slot_FPS);
    viewport()->installEventFilter(m_pFpsTracker);
}

void CCustomView::SetCustomViewDataVariableElements(const QStringList& elements)
{
    // A manager made for a set of elements parses its layout files on first
    // use; one made anew for every set read them again on each change of a
    // table's seats or cards. The managers of the last few sets stay (as
    // children, marked with their set): each follows theme changes and
    // reloads on its own, only the current one reaches the view.
    static const char* const ElementsProperty = "kvElementSet";
    static const char* const UsedProperty = "kvElementSetUsed";
    static quint64 s_uUses = 0;
    if (m_pManager)
        disconnect(m_pManager, &CCustomViewManager::signal_CustomViewChanged, this,
                   &CCustomView::slot_CustomViewDataChanged);
    CCustomViewManager* pManager = nullptr;
    QList<CCustomViewManager*> kept;
    for (CCustomViewManager* pChild : findChildren<CCustomViewManager*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QVariant set = pChild->property(ElementsProperty);
        if (!set.isValid())
            continue;
        if (!pManager && set.toStringList() == elements)
            pManager = pChild;
        else
            kept << pChild;
    }
    const bool reused = pManager != nullptr;
    if (!pManager) {
        pManager = new CCustomViewManager(this, m_pContainer, m_strViewName, elements);
        pManager->setProperty(ElementsProperty, elements);
    }
    pManager->setProperty(UsedProperty, ++s_uUses);
    // The least recently used go beyond the kept count.
    std::sort(kept.begin(), kept.end(), [](CCustomViewManager* a, CCustomViewManager* b) {
        return a->property(UsedProperty).toULongLong() < b->property(UsedProperty).toULongLong();
    });
    for (int i = 0; i < kept.size() - (CustomViewKeptElementSets - 1); ++i) {
        kept.at(i)->setProperty(ElementsProperty, QVariant());
        kept.at(i)->deleteLater();
    }
    m_pManager = pManager;
    // A new manager's first notice comes from Init: it is answered below.
    if (!reused)
        m_pManager->Init();
    connect(m_pManager, &CCustomViewManager::signal_CustomViewChanged, this, &CCustomView::slot_CustomViewDataChanged);
    // The files read alike for the new set (a table's seats or cards they
    // never ask about): the document shown stays, and every element with it.
    if (m_pCurrentData && m_pManager->GetCustomViewData(size()) == m_pCurrentData)
        return;
    // Another document of the same files: the items keep what it shares
    // with the one shown.
    ChangeDocument(m_pCurrentData);
}

CCustomScene* CCustomView::GetScene() const
{
    return m_pScene;
}

CCustomViewData* CCustomView::GetCurrentCustomViewData() const
{
    return m_pCurrentData;
}

CPixmapCache* CCustomView::GetPixmapCache() const
{
    return m_pManager ? m_pManager->GetPixmapCache() : nullptr;
}

QString CCustomView::GetSetting(const QString& key) const
{
    return m_pCurrentData ? m_pCurrentData->GetSetting(key) : QString();
}

void CCustomView::Update(QSize size)
{
    UpdateFrom(size, m_pCurrentData);
}

void CCustomView::UpdateFrom(QSize size, CCustomViewData* pFrom)
{
    if (!m_pScene)
        return;
    CCustomViewData* pData = m_pManager ? m_pManager->GetCustomViewData(size) : nullptr;
    if (pData == m_pCurrentData)
        return;
    m_pCurrentData = pData;
    CustomViewDataChanged();
    if (pData) {
        const QColor background = pData->GetBackgroundColor();
        setBackgroundBrush(QBrush(background));
        // An opaque background covers every repaint of the port, so what
        // lies under it (the window's own background) is not filled first.
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent, background.isValid() && background.alpha() == 255);
    }
    m_pScene->RebindElements(pFrom, pData);
    emit signal_CustomViewDataChanged(pData);
    emit signal_Resized();
}

void CCustomView::FitInView()
{
    if (!m_pCurrentData || !IsValidDesignSize(m_pCurrentData->GetSize()) || !m_pScene)
        return;
    const QRectF unit = transform().mapRect(QRectF(0, 0, 1, 1));
    if (unit.width() <= 0 || unit.height() <= 0)
        return;
    scale(1.0 / unit.width(), 1.0 / unit.height());
    const QSize port = viewport()->size();
    if (port.width() < 1 || port.height() < 1)
        return;
    const QRectF rect = m_pScene->sceneRect();
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    scale(port.width() / rect.width(), port.height() / rect.height());
    centerOn(rect.center());
}

void CCustomView::UpdateSceneGeometry()
{
    if (!m_pScene)
        return;
    const QSize port = viewport()->size();
    double fx = 1.0;
    double fy = 1.0;
    // A design size with a side of 0 has nothing to scale from.
    if (m_pCurrentData && IsValidDesignSize(m_pCurrentData->GetSize())) {
        const QSize design = m_pCurrentData->GetSize();
        fx = double(port.width()) / design.width();
        fy = double(port.height()) / design.height();
        if (m_pCurrentData->KeepAspectRatio())
            fx = fy = qMin(fx, fy);
    }
    m_pScene->SetSceneRect(QRect(QPoint(0, 0), port), fx, fy);
    FitInView();
}

void CCustomView::StartViewGotResizedTimer()
{
    m_ResizeTimer.start();
}

void CCustomView::ShowWindow(bool show)
{
    setVisible(show);
}

bool CCustomView::event(QEvent* event)
{
    return QGraphicsView::event(event);
}

void CCustomView::mousePressEvent(QMouseEvent* event)
{
    event->setAccepted(false);
    QGraphicsView::mousePressEvent(event);
}

void CCustomView::mouseReleaseEvent(QMouseEvent* event)
{
    event->setAccepted(false);
    QGraphicsView::mouseReleaseEvent(event);
}

void CCustomView::mouseMoveEvent(QMouseEvent* event)
{
    event->setAccepted(false);
    QGraphicsView::mouseMoveEvent(event);
}

void CCustomView::resizeEvent(QResizeEvent* event)
{
    if (!m_bLaidOutShown && isVisible()) {
        // The first size a shown view gets from its window's layout: until
        // now it was laid out for the default size of a new widget, so the
        // exact layout comes now, not after the resize delay.
        QGraphicsView::resizeEvent(event);
        m_ResizeTimer.stop();
        slot_ViewGotResizedTimer();
        return;
    }
    m_ResizeTimer.start();
    FitInView();
    QGraphicsView::resizeEvent(event);
}

void CCustomView::CustomViewDataChanged() {}

void CCustomView::slot_CustomViewDataChanged()
{
    ChangeDocument(nullptr);
}

void CCustomView::ChangeDocument(CCustomViewData* pFrom)
{
    StartViewGotResizedTimer();
    m_pCurrentData = nullptr;
    UpdateFrom(size(), pFrom);
    FitInView();
}

void CCustomView::slot_ViewGotResizedTimer()
{
    if (isVisible())
        m_bLaidOutShown = true;
    Update(size());
    UpdateSceneGeometry();
    emit signal_Resized();
}

void CCustomView::slot_CssChanged()
{
    if (!m_pCssManager)
        return;
    CCssStyle* pStyle = m_pCssManager->GetCss(size());
    if (pStyle == m_pCurrentStyle)
        return;
    if (pStyle)
        setStyleSheet(pStyle->GetStyleSheet());
    m_pCurrentStyle = pStyle;
    emit signal_CssChanged(pStyle);
}

void CCustomView::slot_FPS(int fps)
{
    if (m_pFpsText)
        m_pFpsText->SetText(QStringLiteral("FPS: ") + QString::number(fps));
}
