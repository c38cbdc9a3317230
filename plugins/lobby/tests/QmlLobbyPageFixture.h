#pragma once

#include "CQMLDisplay.h"
#include "CQMLTranslations.h"
#include "CThemeContainer.h"
#include "CustomQml.h"
#include "LobbyTestSetup.h"
#include "SignalHelpers.h"
#include "Themes.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <memory>

// A test page on a QML display of the shipped general theme, with the
// lobby's controls and style defaults (qrc:/QML/...) and the lobby's
// translation object: the host the lobby's pages have, without the lobby.
class CQmlLobbyPageFixture
{
public:
    bool Open()
    {
        static bool registered = false;
        if (!registered)
            CustomQml::RegisterTypes();
        registered = true;
        m_pInstall = LobbyTestSetup::OpenEnglishInstallation();
        return m_pInstall && Themes::General();
    }

    void Close()
    {
        Hide();
        m_pInstall.reset();
    }

    // The page, written into the installation's Tmp folder, shown on a new
    // display; null when it did not load (its errors are printed).
    QQuickItem* Show(const QByteArray& page, int width = 400, int height = 300)
    {
        Hide();
        static int serial = 0;
        const QString path = m_pInstall->Tmp() + QStringLiteral("/page%1.qml").arg(++serial);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size())
            return nullptr;
        file.close();
        m_pDisplay = new CQMLDisplay(QUrl::fromLocalFile(path).toString(), Themes::General(), CustomQml::eQml);
        m_pDisplay->RegisterContextProperty(QStringLiteral("TranslationModel"), CQMLTranslations::GetInstance());
        for (const auto& context : m_listContext)
            m_pDisplay->RegisterContextProperty(context.first, context.second);
        m_pHost = m_pDisplay->GetWidget();
        m_pHost->resize(width, height);
        m_pHost->show();
        if (!QTest::qWaitFor([this] { return m_pDisplay && (m_pDisplay->rootObject() || !m_pDisplay->errors().isEmpty()); },
                             20000) ||
            !m_pDisplay->rootObject()) {
            qWarning() << "page failed:" << (m_pDisplay ? m_pDisplay->errors() : QList<QQmlError>());
            return nullptr;
        }
        return m_pDisplay->rootObject();
    }

    void Hide()
    {
        delete m_pHost.data();
        SpinEventLoop();
    }

    // A file of the general theme's qml folder, written as a new file.
    static bool WriteThemeFile(const QString& relative, const QByteArray& bytes)
    {
        const QString path = Themes::General()->GetThemeDir() + QStringLiteral("/qml/") + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    CQMLDisplay* Display() const { return m_pDisplay; }

    // A context object the pages shown from now on read by this name.
    void AddContext(const QString& name, QObject* object) { m_listContext.append({name, object}); }

private:
    QList<QPair<QString, QObject*>> m_listContext;
    std::unique_ptr<CTestInstallation> m_pInstall;
    QPointer<CQMLDisplay> m_pDisplay;
    QPointer<QWidget> m_pHost;
};

// The item of the page with this object name.
inline QQuickItem* Item(QQuickItem* root, const char* name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == QLatin1String(name))
        return root;
    return root->findChild<QQuickItem*>(QLatin1String(name));
}

// A point of an item in its window.
inline QPoint At(QQuickItem* item, qreal x, qreal y)
{
    return item->mapToScene(QPointF(x, y)).toPoint();
}
