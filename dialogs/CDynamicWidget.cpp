#include "CDynamicWidget.h"

#include "CCssManager.h"
#include "CCssStyle.h"
#include "CThemeContainer.h"
#include "CThemeContainerElement.h"
#include "CUiManager.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>

namespace {
constexpr int ResizeDelayMs = 250;
constexpr int WidgetSizeMax = 16777215;
} // namespace

CDynamicWidget::CDynamicWidget(CThemeContainer* container, const QString& componentName, const QString& uiPath,
                               QWidget* parent, Qt::WindowFlags flags, Qt::WindowModality modality)
    : QWidget(parent, flags), m_ScreenPosition(this, Qt::AlignCenter, parent),
      m_strComponentName(componentName.toLower()), m_pContainer(container), m_strUiPath(uiPath)
{
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setSpacing(0);
    setWindowModality(modality);
    m_ResizeTimer.setSingleShot(true);
    m_ResizeTimer.setInterval(ResizeDelayMs);
    connect(&m_ResizeTimer, &QTimer::timeout, this, &CDynamicWidget::slot_Resized);
}

CDynamicWidget::~CDynamicWidget()
{
    m_ResizeTimer.stop();
    // The placement helper must not watch a widget that is going away.
    m_ScreenPosition.SetWidget(nullptr);
}

void CDynamicWidget::Init()
{
    m_pCssManager = new CCssManager(this, m_pContainer.data(), m_strComponentName);
    connect(m_pCssManager, &CCssManager::signal_CssChanged, this, &CDynamicWidget::slot_CssChanged);
    m_pCssManager->Init();

    m_pUiManager = new CUiManager(this, m_pContainer.data(), m_strComponentName, m_strUiPath);
    m_pUiManager->SetCompiledFallback(m_fnCompiledFallback);
    connect(m_pUiManager, &CUiManager::signal_UiThemeChanged, this, &CDynamicWidget::slot_UiChanged);
    m_pUiManager->Init();

    ReadSettings();
    FirstShow();
    Update(size());
}

void CDynamicWidget::ReadSettings()
{
    if (m_pContainer) {
        CThemeContainerElement* pElement = m_pContainer->GetElement();
        const int height = pElement->GetDefaultHeight(m_strComponentName);
        if (height > 0)
            m_DefaultSize.setHeight(height);
        const int width = pElement->GetDefaultWidth(m_strComponentName);
        if (width > 0)
            m_DefaultSize.setWidth(width);
        m_bResizeable = pElement->IsResizeable(m_strComponentName);
        m_bKeepAspectRatio = m_bResizeable && pElement->KeepAspectRatio(m_strComponentName);
    }

    if (m_bResizeable) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        setMinimumSize(0, 0);
        setMaximumSize(WidgetSizeMax, WidgetSizeMax);
        slot_Resized();
    } else {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Before the first show the default may still be unknown; a fixed size
        // of -1 would be meaningless, so keep the current size then.
        if (m_DefaultSize.isValid())
            setFixedSize(m_DefaultSize);
    }
}

void CDynamicWidget::FirstShow()
{
    if (m_bFirstShown || !isVisible())
        return;
    m_bFirstShown = true;
    if (m_DefaultSize.height() < 1)
        m_DefaultSize.setHeight(height());
    if (m_DefaultSize.width() < 1)
        m_DefaultSize.setWidth(width());
    if (!m_bResizeable)
        setFixedSize(m_DefaultSize);
    resize(m_DefaultSize);
    Update(size());
    slot_Resized();
}

void CDynamicWidget::Update(QSize size)
{
    QWidget* pForm = m_pUiManager ? m_pUiManager->GetWidget(size) : nullptr;
    CCssStyle* pStyle = m_pCssManager ? m_pCssManager->GetCss(size) : nullptr;

    if (pForm == m_pCurrentWidget && pStyle == m_pCurrentCss)
        return;

    if (pForm == m_pCurrentWidget) {
        if (pStyle)
            ApplyStyleSheet(GetStyleSheetHolder(), pStyle->GetStyleSheet());
        m_pCurrentCss = pStyle;
        emit signal_CssChanged(pStyle);
    } else {
        if (m_pCurrentWidget) {
            m_pCurrentWidget->hide();
            m_pCurrentWidget->deleteLater();
            m_lstRetired.append(m_pCurrentWidget);
        }
        // The sheet goes on before the new form comes in, so that the form
        // is styled once as it arrives rather than again after it.
        if (pStyle)
            ApplyStyleSheet(GetStyleSheetHolder(), pStyle->GetStyleSheet());
        // A builder hands back its form while that form lives, so a form
        // retired earlier in this turn of the event loop may come back: it
        // must not be deleted under the layout, so it is revived instead.
        bool bRevived = false;
        m_lstRetired.removeAll(nullptr);
        if (pForm && m_lstRetired.removeAll(pForm) > 0) {
            QCoreApplication::removePostedEvents(pForm, QEvent::DeferredDelete);
            bRevived = true;
        }
        if (pForm) {
            // Polished before it meets the sheet, the form's widgets get
            // their style rules once, as the sheet's style polishes them;
            // otherwise the style change computes them and the first show
            // throws them away and computes them again.
            if (!pForm->parentWidget())
                pForm->ensurePolished();
            m_pLayout->addWidget(pForm, 0);
            if (bRevived)
                pForm->show();
        }
        m_pCurrentWidget = pForm;
        // The window's controller, filling the new form, may close it.
        const QPointer<CDynamicWidget> self(this);
        emit signal_UiChanged(pForm);
        if (!self)
            return;
        if (pStyle != m_pCurrentCss) {
            m_pCurrentCss = pStyle;
            emit signal_CssChanged(pStyle);
        }
    }

    if (pStyle)
        SetClassStyleSheet(pForm, pStyle);
}

QWidget* CDynamicWidget::GetStyleSheetHolder()
{
    return m_bSheetOnParent && parentWidget() ? parentWidget() : this;
}

// Qt restyles a widget and all its children on every setStyleSheet, even
// with the text it already has.
void CDynamicWidget::ApplyStyleSheet(QWidget* widget, const QString& sheet)
{
    if (widget && widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

void CDynamicWidget::ResizeToDefault()
{
    if (m_bFirstShown)
        resize(m_DefaultSize);
}

QString CDynamicWidget::ClassSheet(const QString& objectName) const
{
    if (!m_pCurrentCss)
        return QString();
    return m_pCurrentCss->GetPropertiesByClass(m_mapWidgetClasses.value(objectName).values());
}

void CDynamicWidget::SetClassStyleSheet(QWidget* form, CCssStyle* style)
{
    if (!form || !style)
        return;
    for (auto it = m_mapWidgetClasses.cbegin(); it != m_mapWidgetClasses.cend(); ++it) {
        if (QWidget* pWidget = form->findChild<QWidget*>(it.key()))
            ApplyStyleSheet(pWidget, style->GetPropertiesByClass(it.value().values()));
    }
}

void CDynamicWidget::AddWidgetToClass(QString objectName, QString className)
{
    m_mapWidgetClasses[objectName].insert(className);
    if (!m_pCurrentWidget || !m_pCurrentCss)
        return;
    if (QWidget* pWidget = m_pCurrentWidget->findChild<QWidget*>(objectName))
        pWidget->setStyleSheet(ClassSheet(objectName));
}

void CDynamicWidget::RemoveWidgetFromClass(QString objectName, QString className)
{
    auto it = m_mapWidgetClasses.find(objectName);
    if (it == m_mapWidgetClasses.end() || !it->remove(className))
        return;
    QWidget* pWidget = m_pCurrentWidget ? m_pCurrentWidget->findChild<QWidget*>(objectName) : nullptr;
    if (!pWidget)
        return;
    if (it->isEmpty())
        pWidget->setStyleSheet(QString());
    else if (m_pCurrentCss)
        pWidget->setStyleSheet(ClassSheet(objectName));
}

void CDynamicWidget::ClearWidgetClasses(QString objectName)
{
    auto it = m_mapWidgetClasses.find(objectName);
    if (it == m_mapWidgetClasses.end() || it->isEmpty())
        return;
    it->clear();
    if (m_pCurrentWidget) {
        if (QWidget* pWidget = m_pCurrentWidget->findChild<QWidget*>(objectName))
            pWidget->setStyleSheet(QString());
    }
}

QWidget* CDynamicWidget::GetWidget()
{
    if (!m_pCurrentWidget && m_pUiManager)
        m_pCurrentWidget = m_pUiManager->GetWidget(size());
    return m_pCurrentWidget;
}

void CDynamicWidget::ShowWindow(bool visible)
{
    setVisible(visible && m_pCurrentWidget);
}

void CDynamicWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_bFirstShown)
        return;
    Update(size());
    if (m_bKeepAspectRatio)
        m_ResizeTimer.start();
}

void CDynamicWidget::closeEvent(QCloseEvent* event)
{
    // The controller decides whether the window goes.
    event->ignore();
    emit signal_CloseRequested();
}

void CDynamicWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FirstShow();
    slot_Resized();
}

void CDynamicWidget::slot_CssChanged()
{
    Update(size());
}

void CDynamicWidget::slot_UiChanged()
{
    ReadSettings();
    Update(size());
}

void CDynamicWidget::slot_Resized()
{
    if (!m_bKeepAspectRatio || !m_bFirstShown || m_DefaultSize.height() <= 0 || m_DefaultSize.width() <= 0)
        return;
    const double ratio = double(m_DefaultSize.width()) / double(m_DefaultSize.height());
    int newWidth = width();
    int newHeight = int(newWidth / ratio);
    if (newHeight < minimumHeight()) {
        newHeight = minimumHeight();
        newWidth = int(newHeight * ratio);
    }
    if (newHeight > maximumHeight()) {
        newHeight = maximumHeight();
        newWidth = int(ratio * newHeight);
    }
    if (QSize(newWidth, newHeight) != size())
        resize(newWidth, newHeight);
}
