// Build tool: renders SVG drawings to PNGs (or JPEGs) of each drawing's own size, so
// shipped pictures are kept as readable SVG sources. It takes a whole folder's
// drawings in one run: starting the program costs more than a drawing.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {
bool Render(const QString& input, const QString& output)
{
    QSvgRenderer renderer(input);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "svgtopng: %s is not a valid SVG drawing\n", qPrintable(input));
        return false;
    }
    const QSize size = renderer.defaultSize();
    if (size.width() < 1 || size.height() < 1) {
        std::fprintf(stderr, "svgtopng: no usable size for %s\n", qPrintable(input));
        return false;
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    // A ".jpg" name asks for a JPEG (opaque drawings only); all else is PNG.
    const bool jpeg = output.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
    if (!QDir().mkpath(QFileInfo(output).absolutePath()) || !image.save(output, jpeg ? "JPG" : "PNG", jpeg ? 90 : -1)) {
        std::fprintf(stderr, "svgtopng: cannot write %s\n", qPrintable(output));
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3 || args.size() % 2 == 0) {
        std::fprintf(stderr, "usage: svgtopng input.svg output.png [input.svg output.png ...]\n");
        return 2;
    }
    bool ok = true;
    for (int i = 1; i + 1 < args.size(); i += 2)
        ok = Render(args.at(i), args.at(i + 1)) && ok;
    return ok ? 0 : 1;
}
