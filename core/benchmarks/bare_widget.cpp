// The yardstick of the start-up benchmark: the least a Qt widget program does
// before its first window shows. Started from the client folder like `main`.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("bare"));
    window.setWindowTitle(QStringLiteral("Bare - Log in"));
    window.resize(400, 300);
    window.show();
    return QApplication::exec();
}
