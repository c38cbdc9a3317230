/*
 * Installs a network proxy from configuration text, places and raises top-level windows, picks a
 * readable text colour and reads yes/no words. Placement runs in two stages: SetToScreenPosition
 * gathers live geometry from widgets and screens and shrinks an oversized window, then
 * CalculateScreenPosition does the pure rectangle arithmetic, so it can be called without a
 * widget. The functions keep no state of their own here; what they change is Qt's application
 * proxy or the widget passed in.
 */
#include "GlobalsHelpers.h"

#include "CConfig.h"
#include "JsonNames.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QScreen>
#include <QWidget>

namespace Globals {

bool SetApplicationProxy()
{
    const QString settings = CConfig::GetInstance()->GetProxySettings();
    if (settings.isEmpty())
        return false;

    // Parse yields no object for malformed text or for an object that names a member twice, so
    // either case leaves the current proxy in force.
    const QJsonDocument document = JsonNames::Parse(settings.toUtf8());
    if (!document.isObject())
        return false;
    const QJsonObject object = document.object();

    // Absent members keep what is in force now.
    QNetworkProxy proxy = QNetworkProxy::applicationProxy();
    if (object.contains(QLatin1String("host")))
        proxy.setHostName(object.value(QLatin1String("host")).toString());
    if (object.contains(QLatin1String("port")))
        proxy.setPort(static_cast<quint16>(object.value(QLatin1String("port")).toInt()));
    if (object.contains(QLatin1String("user")))
        proxy.setUser(object.value(QLatin1String("user")).toString());
    if (object.contains(QLatin1String("password")))
        proxy.setPassword(object.value(QLatin1String("password")).toString());
    if (object.contains(QLatin1String("type"))) {
        // Lower-casing makes the match ignore case, so "SOCKS5" selects Socks5Proxy. An unknown
        // word refuses the whole configuration, since only the local copy has been altered so far.
        const QString type = object.value(QLatin1String("type")).toString().toLower();
        if (type == QLatin1String("default"))
            proxy.setType(QNetworkProxy::DefaultProxy);
        else if (type == QLatin1String("socks5"))
            proxy.setType(QNetworkProxy::Socks5Proxy);
        else if (type == QLatin1String("http"))
            proxy.setType(QNetworkProxy::HttpProxy);
        else if (type == QLatin1String("httpcaching"))
            proxy.setType(QNetworkProxy::HttpCachingProxy);
        else if (type == QLatin1String("ftpcaching"))
            proxy.setType(QNetworkProxy::FtpCachingProxy);
        else
            return false;
    }

    // Tests the merged result, not the text: settings that give only "user" pass when the proxy in
    // force already has a host and a port.
    if (proxy.hostName().isEmpty() || proxy.port() == 0)
        return false;
    QNetworkProxy::setApplicationProxy(proxy);
    return true;
}

void SetToScreenPosition(QWidget* widget, Qt::Alignment alignment, QWidget* reference, int screen,
                         QFlags<GlobalDefines::ScreenPositionOutside> outside)
{
    if (!widget || widget->isFullScreen() || !widget->isWindow() || !widget->isVisible())
        return;

    // Stays null when no screen is found; CalculateScreenPosition then falls back to the screen
    // area.
    QRect referenceRect;
    if (reference) {
        referenceRect = reference->window()->frameGeometry();
    } else if (widget->parentWidget()) {
        referenceRect = widget->parentWidget()->window()->frameGeometry();
    } else {
        const QList<QScreen*> screens = QGuiApplication::screens();
        QScreen* pScreen =
            (screen >= 0 && screen < screens.size()) ? screens.at(screen) : QGuiApplication::primaryScreen();
        if (pScreen)
            referenceRect = pScreen->availableGeometry();
    }

    // The midpoint decides the screen, so a reference window straddling two screens counts as
    // being on the one that holds its centre.
    const QPoint centre((referenceRect.left() + referenceRect.right()) / 2,
                        (referenceRect.top() + referenceRect.bottom()) / 2);
    QScreen* pScreen = QGuiApplication::screenAt(centre);
    if (!pScreen)
        pScreen = QGuiApplication::primaryScreen();
    const QRect screenArea = pScreen ? pScreen->availableGeometry() : QRect();

    // A window larger than the area shrinks, frame and all, to it as far as
    // its least size allows; what is still too large keeps its left and top
    // edges on screen. One made for the area (a table of 800 x 525 on a
    // screen of 800 x 600) keeps its size, though its frame be wider.
    if (screenArea.isValid()) {
        // resize() takes the size without the frame, so the frame's share is subtracted: 1200 wide
        // in an area of 1000 with 16 of frame becomes 984, or the least width if that is larger.
        const QSize decoration = widget->frameGeometry().size() - widget->size();
        const QSize least = widget->minimumSize().expandedTo(widget->minimumSizeHint());
        QSize fit = widget->size();
        if (fit.width() > screenArea.width())
            fit.setWidth(qMax(screenArea.width() - decoration.width(), least.width()));
        if (fit.height() > screenArea.height())
            fit.setHeight(qMax(screenArea.height() - decoration.height(), least.height()));
        if (fit != widget->size())
            widget->resize(fit);
    }
    // The frame geometry is read again here because the resize above may have changed it; move()
    // also places a window by its frame's corner.
    widget->move(CalculateScreenPosition(widget->frameGeometry(), referenceRect, screenArea, alignment, outside));
}

QPoint CalculateScreenPosition(QRect window, QRect reference, QRect screenArea, Qt::Alignment alignment,
                               QFlags<GlobalDefines::ScreenPositionOutside> outside)
{
    if (!reference.isValid())
        reference = screenArea;
    // With nothing to align to, the answer is the window's present corner, so moving there changes
    // nothing.
    if (!reference.isValid() || !window.isValid())
        return window.topLeft();

    const int w = window.width();
    const int h = window.height();
    const bool besideH = outside.testFlag(GlobalDefines::SPO_Horizontal);
    const bool besideV = outside.testFlag(GlobalDefines::SPO_Vertical);

    // Left wins over right, and right over centre, when several flags are set. With no horizontal
    // flag x stays 0 until the clamp below pulls it into the area.
    int x = 0;
    if (alignment & Qt::AlignLeft)
        x = besideH ? reference.left() - w : reference.left();
    else if (alignment & Qt::AlignRight)
        x = besideH ? reference.right() : reference.right() - w;
    else if (alignment & Qt::AlignHCenter)
        x = reference.left() + (reference.width() - w) / 2;

    int y = 0;
    if (alignment & Qt::AlignTop)
        y = besideV ? reference.top() - h : reference.top();
    else if (alignment & Qt::AlignBottom)
        y = besideV ? reference.bottom() : reference.bottom() - h;
    else if (alignment & Qt::AlignVCenter)
        y = reference.top() + (reference.height() - h) / 2;

    // Too wide or too tall for the area, the left and top edges stay on it:
    // that is where the title and the first menu are.
    x = qMax(qMin(x, screenArea.right() - w), screenArea.left());
    // The outer qMax has the last word: a height of 900 in an area from 0 to 599 gives at most
    // -301 from qMin, which is lifted to 0.
    y = qMax(qMin(y, screenArea.bottom() - h), screenArea.top());
    return QPoint(x, y);
}

void PopupWidget(QWidget* widget)
{
    if (!widget)
        return;
    // Checked before the minimised state because a window can carry both flags; showNormal() would
    // lose its maximised state.
    if (widget->windowState() & Qt::WindowMaximized)
        widget->showMaximized();
    else if (widget->windowState() & Qt::WindowMinimized)
        widget->showNormal();
    if (widget->isMinimized())
        widget->showNormal();
    widget->activateWindow();
    widget->raise();
}

QColor GetIdealTextColor(QColor const& background)
{
    // Weighted brightness from 0 to 255, green counting most. Pure red gives 76, and 255 - 76 =
    // 179 exceeds 104, so white; yellow gives 225, leaving 30, so black.
    const double luma = 0.299 * background.red() + 0.587 * background.green() + 0.114 * background.blue();
    return (255 - static_cast<int>(luma)) > 104 ? QColor(Qt::white) : QColor(Qt::black);
}

bool ToBool(QString const& text, bool defaultValue)
{
    const QString upper = text.toUpper();
    // Only words opposing the default need testing, as everything else yields the default: "off"
    // with true gives false, "maybe" gives true. Text is not trimmed, so " no" counts as
    // unrecognised.
    if (defaultValue) {
        return !(upper == QLatin1String("FALSE") || upper == QLatin1String("OFF") || upper == QLatin1String("NO") ||
                 upper == QLatin1String("0"));
    }
    return upper == QLatin1String("TRUE") || upper == QLatin1String("ON") || upper == QLatin1String("YES") ||
           upper == QLatin1String("1");
}

} // namespace Globals
