// Shows the QML lobby's controls (lobbycontrols.qml) on the shipped general
// theme of an English test installation and saves the window's picture, for
// scripts/screenshot-qml-lobby.
//
//   kvqmllobbygallery PAGE.qml OUT.png
#include "CEvent.h"
#include "CQMLDisplay.h"
#include "CQMLTranslations.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CustomQml.h"
#include "LobbyListIcons.h"
#include "Themes.h"

#include <QApplication>
#include <QPixmap>
#include <QQmlError>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWidget>

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (argc != 3) {
        qWarning("usage: kvqmllobbygallery PAGE.qml OUT.png");
        return 2;
    }
    const QString page = QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])).toString();
    const QString out = QString::fromLocal8Bit(argv[2]);
    CustomQml::RegisterTypes();
    CEvent::RegisterMetaType();
    std::unique_ptr<CTestInstallation> install = TestStores::OpenEnglishInstallation();
    if (!install || !Themes::General()) {
        qWarning("no installation to show the controls on");
        return 1;
    }
    LobbyListIcons::Init();
    auto* display = new CQMLDisplay(page, Themes::General(), CustomQml::eQml);
    display->RegisterContextProperty(QStringLiteral("TranslationModel"), CQMLTranslations::GetInstance());
    QWidget* host = display->GetWidget();
    host->resize(720, 400);
    host->move(0, 0);
    host->show();
    int result = 1;
    // Taken once the page has loaded and its frames came to rest (the
    // tooltip grows after the first frames); a page that never settles is
    // taken when the ceiling is reached.
    QTimer settled;
    settled.setSingleShot(true);
    settled.setInterval(800);
    QTimer ceiling;
    ceiling.setSingleShot(true);
    ceiling.setInterval(120000);
    auto take = [&] {
        if (!display->errors().isEmpty())
            qWarning() << display->errors();
        const QPixmap shot = host->screen()->grabWindow(host->winId());
        result = display->rootObject() && !shot.isNull() && shot.save(out, "PNG") ? 0 : 1;
        app.quit();
    };
    QObject::connect(&settled, &QTimer::timeout, &app, take);
    QObject::connect(&ceiling, &QTimer::timeout, &app, take);
    QObject::connect(display, &QQuickWindow::frameSwapped, &settled, [&] {
        if (display->rootObject())
            settled.start();
    });
    ceiling.start();
    app.exec();
    delete host;
    TestStores::CloseAll();
    return result;
}
