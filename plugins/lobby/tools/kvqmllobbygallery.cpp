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
    // The page loads on the next turns; the tooltip grows in 100 ms.
    QTimer::singleShot(3000, &app, [&] {
        if (!display->errors().isEmpty())
            qWarning() << display->errors();
        const QPixmap shot = host->screen()->grabWindow(host->winId());
        result = !shot.isNull() && shot.save(out, "PNG") ? 0 : 1;
        app.quit();
    });
    app.exec();
    delete host;
    TestStores::CloseAll();
    return result;
}
