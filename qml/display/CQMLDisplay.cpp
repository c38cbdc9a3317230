/*
 * Hosts a QML page in a widget and rebuilds its scene when the theme, the source or a reload
 * request calls for it. Such a request queues slot_UpdateEngine on the event loop; that slot
 * refreshes the graphics folder, unloads the page, publishes the context properties and loads the
 * page again. Registered objects wait in a table of guarded pointers which InitContext reads at
 * each rebuild, so a registration made between rebuilds shows only after the next one.
 */
#include "CQMLDisplay.h"

#include "CCasinoInfo.h"
#include "CConfig.h"
#include "CConsole.h"
#include "CQMLNetworkAccessFactory.h"
#include "CQMLThemeUrls.h"
#include "CQMLUrlInterceptor.h"
#include "CSettings.h"
#include "CThemeContainer.h"
#include "CThemeReloader.h"
#include "CUserInfo.h"
#include "CWebHelper.h"
#include "CWebView.h"
#include "GlobalsHelpers.h"

#include <QEvent>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTimer>
#include <QWidget>

CQMLDisplay::CQMLDisplay(const QString& source, CThemeContainer* container, CustomQml::EQmlType type)
    : QQuickView(static_cast<QWindow*>(nullptr)), m_strSource(source), m_eType(type), m_pContainer(container),
      m_ScreenPositionHelper(nullptr, Qt::AlignCenter, nullptr)
{
    // Its pages may hold web views, whose drawing context this window's must
    // share: the engine makes that one first.
    CWebView::StartEngine();
    switch (type) {
    case CustomQml::eQml: m_strSubFolder = QStringLiteral("qml"); break;
    case CustomQml::eQml2: m_strSubFolder = QStringLiteral("qml2"); break;
    }

    // The container takes ownership of this view. With WA_DeleteOnClose set below, a close that
    // the host accepts therefore ends the view as well.
    QWidget* host = QWidget::createWindowContainer(this, nullptr, Qt::WindowFlags());
    m_pHostWidget = host;
    host->setAttribute(Qt::WA_TranslucentBackground);
    host->setAttribute(Qt::WA_NoSystemBackground);
    host->setAttribute(Qt::WA_DeleteOnClose);
    host->setAutoFillBackground(false);
    host->setStyleSheet(QStringLiteral("background: black;"));
    host->installEventFilter(this);
    m_ScreenPositionHelper.SetWidget(host);
    m_CustomWindowHelper.SetCenter(host);

    setResizeMode(QQuickView::SizeRootObjectToView);

    // Both belong to the engine's life, not the display's: the engine's
    // loader threads may still ask for managers while the view goes down.
    auto* factory = new CQMLNetworkAccessFactory(m_strSubFolder);
    // The engine becomes the factory's parent, so this guarded pointer turns null when the engine
    // takes the factory down.
    m_pFactory = factory;
    m_pInterceptor = new CQMLUrlInterceptor(factory->GetUrls());
    CQMLUrlInterceptor* interceptor = m_pInterceptor;
    factory->setParent(engine());
    // The lambda holds the pointer itself and not this, because the base class destroys the engine
    // after CQMLDisplay's own members are gone. The signal also comes before the engine deletes
    // its children, so the interceptor goes before the factory that gave it its URLs.
    connect(engine(), &QObject::destroyed, [interceptor] { delete interceptor; });
    // Installed before anything asks the engine for an access manager.
    engine()->setNetworkAccessManagerFactory(factory);
    engine()->setUrlInterceptor(m_pInterceptor);

    if (container)
        connect(container, &CThemeContainer::signal_ThemeChanged, this, &CQMLDisplay::slot_ThemeChanged);
    connect(this, &QQuickView::statusChanged, this, &CQMLDisplay::slot_StatusChanged);
    connect(CThemeReloader::GetInstance(), &CThemeReloader::signal_ReloadQml, this, &CQMLDisplay::slot_ThemeChanged);

    m_hContextProperties.insert(QStringLiteral("Display"), this);
    // Loaded on the next turn, after subclasses have registered their
    // context properties.
    ScheduleUpdate();
}

CQMLDisplay::~CQMLDisplay() = default;

void CQMLDisplay::ScheduleUpdate()
{
    // The delay also lets a subclass finish its construction, since the slot calls the virtual
    // InitContext. Requests are not merged: two in one turn cause two rebuilds.
    QTimer::singleShot(0, this, &CQMLDisplay::slot_UpdateEngine);
}

void CQMLDisplay::RegisterContextProperty(const QString& name, QObject* object)
{
    // A null object leaves an earlier entry of the same name as it was.
    if (!object)
        return;
    // The display's own end would reach the slot after its table is gone.
    if (object != this)
        connect(object, &QObject::destroyed, this, &CQMLDisplay::slot_ObjectDestroyed, Qt::UniqueConnection);
    // A name registered again takes the new object; the old one's later destruction finds no entry
    // under this name to remove.
    m_hContextProperties.insert(name, object);
}

void CQMLDisplay::Reload()
{
    ScheduleUpdate();
}

void CQMLDisplay::SetSource(const QString& source)
{
    if (source == m_strSource)
        return;
    m_strSource = source;
    // Without the flag the next update would load the view's current source() again and pass over
    // the new one.
    m_bSourceChanged = true;
    ScheduleUpdate();
}

QWidget* CQMLDisplay::GetWidget() const
{
    return m_CustomWindowHelper.GetWidget();
}

void CQMLDisplay::UseCustomWindow(CTitleBar* titleBar, const QString& name, QWidget* center)
{
    m_CustomWindowHelper.SetCenter(center ? center : m_pHostWidget.data());
    m_CustomWindowHelper.UseCustomWindow(titleBar, &m_ScreenPositionHelper, name, true);
}

// With themeDir "C:/t", what follows the scheme is "C:/t/qml/pics" for eQml and "C:/t/qml2" for
// eQml2.
QString CQMLDisplay::GraphicsDir(const QString& themeDir, CustomQml::EQmlType type)
{
    QString dir = QStringLiteral("file:///") + themeDir + QLatin1Char('/');
    switch (type) {
    case CustomQml::eQml: return dir + QStringLiteral("qml/pics");
    case CustomQml::eQml2: return dir + QStringLiteral("qml2");
    }
    return dir;
}

void CQMLDisplay::UpdateGraphicsDir()
{
    // The pointer also turns null once the container is destroyed; the last folder then stays in
    // force.
    if (!m_pContainer)
        return;
    const QString themeDir = m_pContainer->GetThemeDir();
    // Comes before the early return below, so the factory hears of the theme folder on each
    // update, even when the graphics folder is unchanged.
    if (m_pFactory)
        m_pFactory->SetThemeDir(themeDir);
    const QString dir = GraphicsDir(themeDir, m_eType);
    if (dir == m_strGraphicsDir)
        return;
    m_strGraphicsDir = dir;
    emit signal_GraphicsDirChanged();
}

QString CQMLDisplay::GetDefaultFontFamily() const
{
    return QGuiApplication::font().family();
}

CWebHelper* CQMLDisplay::GetWebHelper() const
{
    return CWebHelper::GetInstance();
}

CSettings* CQMLDisplay::GetSettings() const
{
    return CSettings::GetInstance();
}

CConfig* CQMLDisplay::GetConfig() const
{
    return CConfig::GetInstance();
}

CCasinoInfo* CQMLDisplay::GetCasinoInfo() const
{
    return CCasinoInfo::GetInstance();
}

CUserInfo* CQMLDisplay::GetUserInfo() const
{
    return CUserInfo::GetInstance();
}

QPoint CQMLDisplay::calculateScreenPosition(QRect item, QRect parent, QRect total, Qt::Alignment position,
                                            int positionoutside)
{
    return Globals::CalculateScreenPosition(item, parent, total, position,
                                            QFlags<GlobalDefines::ScreenPositionOutside>(positionoutside));
}

void CQMLDisplay::javaScriptConsoleMessage(int level, QString message, int lineNumber, QString sourceID)
{
    // Level 1 is a warning and 2 an error; every other number, negative ones included, is logged
    // as information.
    CConsole::EMessageLevel consoleLevel = CConsole::ML_Info;
    if (level == 1)
        consoleLevel = CConsole::ML_Warning;
    else if (level == 2)
        consoleLevel = CConsole::ML_Error;
    CConsole::AddMessage(QStringLiteral("qml: ") + message, CConsole::MC_Script, consoleLevel, sourceID, lineNumber);
}

bool CQMLDisplay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pHostWidget && event->type() == QEvent::Close) {
        // Two answers come back: the return value says whether the subclass dealt with the close,
        // and filter says whether to swallow it. Handled with filter false, the event goes on to
        // the widget without passing through the base class filter.
        bool filter = false;
        if (Event_Close(event, filter)) {
            // A swallowed close must also not count as accepted, or the
            // widget closes all the same.
            if (filter)
                event->ignore();
            return filter;
        }
    }
    return QQuickView::eventFilter(watched, event);
}

void CQMLDisplay::InitContext()
{
    engine()->setNetworkAccessManagerFactory(m_pFactory);
    engine()->setUrlInterceptor(m_pInterceptor);
    QQmlContext* context = rootContext();
    for (auto it = m_hContextProperties.constBegin(); it != m_hContextProperties.constEnd(); ++it) {
        // An object may be gone while its entry remains; its name is then left alone here.
        if (!it.value())
            continue;
        // Set to false first, so QML hears of the property on every update.
        context->setContextProperty(it.key(), false);
        context->setContextProperty(it.key(), it.value().data());
    }
}

void CQMLDisplay::ThemeChanged() {}

bool CQMLDisplay::Event_Close(QEvent*, bool&)
{
    return false;
}

void CQMLDisplay::slot_ThemeChanged()
{
    ScheduleUpdate();
    ThemeChanged();
}

void CQMLDisplay::slot_UpdateEngine()
{
    UpdateGraphicsDir();
    // Read before setSource(QUrl()) empties it. On the first run it is empty, so m_strSource is
    // used; later runs reload what the view shows unless SetSource raised the flag.
    QUrl url = source();
    if (m_bSourceChanged || url.isEmpty())
        url = QUrl(m_strSource, QUrl::TolerantMode);
    m_bSourceChanged = false;
    engine()->clearComponentCache();
    engine()->networkAccessManager()->setProxy(QNetworkProxy::applicationProxy());
    // Destroys the old page before InitContext sets each property to false for a moment; a page
    // still alive would have its bindings run against that false.
    setSource(QUrl());
    // Cleared once more now that no page is loaded, so that the next load builds its components
    // afresh.
    engine()->clearComponentCache();
    InitContext();
    // Raised before the load, so the new page starts with the new number: 1 on the first load, 2
    // on the second.
    ++m_iThemeCounter;
    emit signal_ThemeCounterChanged();
    setSource(url);
}

void CQMLDisplay::slot_StatusChanged(QQuickView::Status) {}

void CQMLDisplay::slot_ObjectDestroyed()
{
    // The engine must not reach the object through the name any more.
    QQmlContext* context = rootContext();
    // The signal does not say which name is affected. Qt clears guarded pointers before it emits
    // destroyed, so the null entries are the ones to drop, and an object registered under several
    // names loses them all in one pass.
    for (auto it = m_hContextProperties.begin(); it != m_hContextProperties.end();) {
        if (it.value()) {
            ++it;
            continue;
        }
        if (context)
            context->setContextProperty(it.key(), QVariant::fromValue<QObject*>(nullptr));
        // erase returns the following entry, which is why the loop header does not advance the
        // iterator.
        it = m_hContextProperties.erase(it);
    }
}
