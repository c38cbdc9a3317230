/*
 * Shows QML pages written by a test in a real CQMLDisplay and hands back their root item. Prepare
 * has to succeed before the first Show, because Show writes its page into the theme that Prepare
 * made. Each Show closes the display before it, so items of an earlier page must not be used after
 * it. Finish undoes Prepare at the end of the run.
 */
#pragma once

#include "CQMLDisplay.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "QmlTestTheme.h"
#include "SignalHelpers.h"

#include <QDirIterator>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A QML display on a theme that holds the shipped General theme's
// component styles, for pages a test writes into the theme's qml2 folder.
class CQmlComponentFixture
{
public:
    bool Prepare()
    {
        m_pInstall.reset(new CTestInstallation);
        if (!m_pInstall->IsValid() || !TestStores::OpenAll() || !m_Themes.isValid())
            return false;
        m_pTheme.reset(new CQmlTestTheme(m_Themes.path()));
        const QString styles = QStringLiteral(KV_SOURCE_ROOT "/themes/data/general/theme1/Qt/qml2");
        QDirIterator it(styles, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Cuts the source folder and its slash off the path, so that styles + "/a/B.qml"
            // becomes "qml2/a/B.qml" in the theme.
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly) ||
                !m_pTheme->Write(QStringLiteral("qml2/") + path.mid(styles.size() + 1), file.readAll()))
                return false;
        }
        return true;
    }

    void Finish()
    {
        // The display holds a plain pointer to the theme, so it has to go first.
        Close();
        m_pTheme.reset();
        CSettings::DestroyInstance();
        CConfig::DestroyInstance();
        SpinEventLoop();
        TestStores::CloseAll();
    }

    // Shows the page on a fresh display and waits for its root item.
    QQuickItem* Show(const QByteArray& page, const QHash<QString, QObject*>& objects = {}, int width = 400,
                     int height = 300)
    {
        Close();
        // Shared by all fixtures of the process, so a page gets a URL not used before and nothing
        // cached by URL can stand in for it.
        static int serial = 0;
        const QString name = QStringLiteral("qml2/page%1.qml").arg(++serial);
        if (!m_pTheme->Write(name, page))
            return nullptr;
        m_pDisplay = new CQMLDisplay(QUrl::fromLocalFile(m_pTheme->GetThemeDir() + QLatin1Char('/') + name).toString(),
                                     m_pTheme.get(), CustomQml::eQml2);
        for (auto it = objects.constBegin(); it != objects.constEnd(); ++it)
            m_pDisplay->RegisterContextProperty(it.key(), it.value());
        m_pHost = m_pDisplay->GetWidget();
        m_pHost->resize(width, height);
        m_pHost->show();
        if (!QTest::qWaitFor([this] { return m_pDisplay && m_pDisplay->rootObject(); }, 10000)) {
            qWarning() << "page failed:" << m_pDisplay->errors();
            return nullptr;
        }
        return m_pDisplay->rootObject();
    }

    void Close()
    {
        // Deleting null does nothing, so closing before the first Show or twice is harmless.
        delete m_pHost.data();
        SpinEventLoop();
    }

    CQMLDisplay* Display() const { return m_pDisplay; }
    CQmlTestTheme* Theme() const { return m_pTheme.get(); }

private:
    std::unique_ptr<CTestInstallation> m_pInstall;
    // Declared before the theme, hence destroyed after it.
    QTemporaryDir m_Themes;
    std::unique_ptr<CQmlTestTheme> m_pTheme;
    QPointer<CQMLDisplay> m_pDisplay;
    QPointer<QWidget> m_pHost;
};

// The item of the page with this object name.
inline QQuickItem* Child(QQuickItem* root, const char* name)
{
    // Searches all levels below root but not root itself; null if nothing matches.
    return root ? root->findChild<QQuickItem*>(QLatin1String(name)) : nullptr;
}

// The centre of an item in its window.
inline QPoint Centre(QQuickItem* item)
{
    // The item must not be null. Halves round to whole pixels: a scene x of 12.5 gives 13.
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}
