// The text item's fit loop, which runs inside paint after every change of
// text, font or scale. Worst case: a long wrapped text in a small box with
// a large pixel font, shrunk pixel by pixel down to the floor of 9 pixels.

#include "CCustomView.h"
#include "CSceneTextItem.h"
#include "CSettings.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CThemeContainer.h"
#include "CTranslation.h"
#include "Pathes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A theme kind of the benchmark's own, on the dealer kind's setting.
class CBenchKind : public CThemeContainer
{
public:
    // Member initialisers run before the constructor body, so m_strName is filled when Init runs,
    // and virtual calls made from there reach the overrides of this class.
    CBenchKind() { Init(); }
    const QString& GetThemeName() const override { return m_strName; }
    int GetThemeID() const override { return 1; }
    void SetThemeID(int) const override {}
    QStringList GetAllowedIDs() const override { return {QStringLiteral("1")}; }
    QString GetThemeBaseDir() const override { return Pathes::ThemeRoot(m_strName); }

private:
    QString m_strName = QStringLiteral("benchkind");
};

// Reports success only if every byte was accepted. QFile makes no folders, so the folder of the
// path must exist first.
bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

const QString Text = QStringLiteral(
    "Seat four raised to the maximum while the dealer announced the side pot, and the player with the "
    "longest name at the table asked once more for the hand history of the previous game.");

// Members are destroyed in reverse order: the view goes before the theme kind it points to, and
// the installation goes last.
struct SWorld
{
    std::unique_ptr<CTestInstallation> pInstall;
    std::unique_ptr<CBenchKind> pKind;
    std::unique_ptr<CCustomView> pView;
};

SWorld& World()
{
    static SWorld world;
    return world;
}

bool Prepare()
{
    SWorld& world = World();
    world.pInstall.reset(new CTestInstallation);
    if (!world.pInstall->IsValid() || !TestStores::OpenAll())
        return false;
    CSettings::GetInstance();
    CTranslation::GetInstance();
    const QString dir = Pathes::Theme(Pathes::ThemeRoot(QStringLiteral("benchkind")), 1);
    if (!QDir().mkpath(dir))
        return false;
    QByteArray elements;
    // These sizes must match the Arg values of BM_TextFit: size 40 gives the alias "t40", which
    // the benchmark builds again from its argument.
    for (int size : {40, 200, 2000}) {
        const QByteArray n = QByteArray::number(size);
        elements += "<txt alias='t" + n + "' x='0' y='0' w='120' h='40' font-family='Arial' font-size='" + n +
                    "px' elidemode='none'/>";
    }
    // The chain stops at the first failed write, and main then ends with 1 before a benchmark
    // runs.
    return Write(dir + "/preview.png", "x") &&
           Write(dir + "/info.xml", "<?xml version='1.0'?>\n<themeinfo version='1.0'/>\n") &&
           Write(dir + "/config.xml", "<?xml version='1.0'?>\n<themeconfig version='1.0'><component name='view'>"
                                      "<any><customview src='layout.xml'/></any></component></themeconfig>\n") &&
           Write(dir + "/layout.xml", "<?xml version='1.0'?>\n<viewdata version='1.0' w='800' h='600'><elements>" +
                                          elements + "</elements></viewdata>\n");
}

void BM_TextFit(benchmark::State& state)
{
    SWorld& world = World();
    // The library may call this function several times for one argument. The kind and the view are
    // built on the first call and reused, outside the timed loop.
    if (!world.pKind) {
        world.pKind.reset(new CBenchKind);
        world.pView.reset(new CCustomView(world.pKind.get(), QStringLiteral("view")));
        world.pView->resize(800, 600);
        world.pView->slot_ViewGotResizedTimer();
    }
    CSceneTextItem item;
    item.Init(world.pView.get(), QStringLiteral("t") + QString::number(state.range(0)));
    item.SetIsWordWrapAllowed(true);
    item.SetText(Text);
    QImage canvas(200, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    for (auto _ : state) {
        item.PositionChanged(); // marks the layout as due, as any change does
        // DoNotOptimize keeps the compiler from dropping a call whose result is not used.
        benchmark::DoNotOptimize(item.Recalculate(&painter));
    }
    state.counters["final_px"] = item.GetWorkingFont().pixelSize();
}
BENCHMARK(BM_TextFit)->Arg(40)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is built, because the platform plugin is chosen there. The
    // offscreen one needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!Prepare())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The static world outlives main, but a widget must not outlive QApplication. So the view is
    // deleted here by hand, and before the kind it was built with.
    World().pView.reset();
    World().pKind.reset();
    return 0;
}
