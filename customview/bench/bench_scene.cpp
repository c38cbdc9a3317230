// Two costs on the scene's paint path:
// - the text item's fit loop, which runs inside paint after every change of
//   text, font or scale. Worst case: a long wrapped text in a small box with
//   a large pixel font, shrunk pixel by pixel down to the floor of 9 pixels;
// - one frame of a directional effect on a table-sized item: the copy of
//   the step's part of the captured picture, scaled into its place;
// - a repaint of a shown view over many small pictures (a table's chips and
//   cards), with the painter's state kept around each item by the view or not.

#include "CCustomView.h"
#include "CCustomEffect.h"
#include "CCustomScene.h"
#include "CScenePixmapItem.h"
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
#include <vector>

namespace {

// A theme kind of the benchmark's own, on the dealer kind's setting.
class CBenchKind : public CThemeContainer
{
public:
    CBenchKind() { Init(); }
    const QString& GetThemeName() const override { return m_strName; }
    int GetThemeID() const override { return 1; }
    void SetThemeID(int) const override {}
    QStringList GetAllowedIDs() const override { return {QStringLiteral("1")}; }
    QString GetThemeBaseDir() const override { return Pathes::ThemeRoot(m_strName); }

private:
    QString m_strName = QStringLiteral("benchkind");
};

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

const QString Text = QStringLiteral(
    "Seat four raised to the maximum while the dealer announced the side pot, and the player with the "
    "longest name at the table asked once more for the hand history of the previous game.");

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
    for (int size : {40, 200, 2000}) {
        const QByteArray n = QByteArray::number(size);
        elements += "<txt alias='t" + n + "' x='0' y='0' w='120' h='40' font-family='Arial' font-size='" + n +
                    "px' elidemode='none'/>";
    }
    elements += "<pix alias='table' x='0' y='0' w='1000' h='700' src='table.svg'/>";
    elements += "<pix alias='chip' x='0' y='0' w='20' h='20' src='table.svg'/>";
    return Write(dir + "/preview.png", "x") &&
           Write(dir + "/table.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='1000' height='700'>"
                                     "<rect width='1000' height='700' fill='#1f7a3a'/>"
                                     "<ellipse cx='500' cy='350' rx='480' ry='330' fill='#2e8b57'/></svg>") &&
           Write(dir + "/info.xml", "<?xml version='1.0'?>\n<themeinfo version='1.0'/>\n") &&
           Write(dir + "/config.xml", "<?xml version='1.0'?>\n<themeconfig version='1.0'><component name='view'>"
                                      "<any><customview src='layout.xml'/></any></component></themeconfig>\n") &&
           Write(dir + "/layout.xml", "<?xml version='1.0'?>\n<viewdata version='1.0' w='1000' h='700'><elements>" +
                                          elements + "</elements></viewdata>\n");
}

CCustomView* View()
{
    SWorld& world = World();
    if (!world.pKind) {
        world.pKind.reset(new CBenchKind);
        world.pView.reset(new CCustomView(world.pKind.get(), QStringLiteral("view")));
        world.pView->resize(1000, 700);
        world.pView->slot_ViewGotResizedTimer();
    }
    return world.pView.get();
}

void BM_TextFit(benchmark::State& state)
{
    CCustomView* pView = View();
    CSceneTextItem item;
    item.Init(pView, QStringLiteral("t") + QString::number(state.range(0)));
    item.SetIsWordWrapAllowed(true);
    item.SetText(Text);
    QImage canvas(200, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    for (auto _ : state) {
        item.PositionChanged(); // marks the layout as due, as any change does
        benchmark::DoNotOptimize(item.Recalculate(&painter));
    }
    state.counters["final_px"] = item.GetWorkingFont().pixelSize();
}
BENCHMARK(BM_TextFit)->Arg(40)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The 1000 x 700 table picture scrolling in from the left, held halfway; each
// iteration draws the scene once, the effect copying from its captured image.
void BM_ScrollFrame(benchmark::State& state)
{
    CCustomView* pView = View();
    CScenePixmapItem table;
    table.Init(pView, QStringLiteral("table"));
    table.SetCustomNormalEffect(QStringLiteral("scroll;1000000;fromleft"));
    auto* pEffect = qobject_cast<CCustomStretchEffect*>(table.graphicsEffect());
    if (!pEffect) {
        state.SkipWithError("no effect");
        return;
    }
    pEffect->GetAnimation()->stop();
    QImage canvas(1000, 700, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    pView->GetScene()->render(&painter); // the first frame captures the item
    int step = 0;
    for (auto _ : state) {
        pEffect->SetStep(250 + step);
        step = (step + 1) % 500;
        pView->GetScene()->render(&painter);
    }
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMicrosecond);

// 400 chip-sized pictures over the shown view, 20 by 20 in a grid; each
// iteration repaints a 200 x 200 part of it (24 of them), as a chip
// flight's frame does. Argument 1: the view keeps the painter's state around
// each item (Qt's default), 0: it leaves that to the items.
void BM_RepaintPictures(benchmark::State& state)
{
    CCustomView* pView = View();
    std::vector<std::unique_ptr<CScenePixmapItem>> chips;
    for (int i = 0; i < 400; ++i) {
        chips.emplace_back(new CScenePixmapItem);
        chips.back()->Init(pView, QStringLiteral("chip"));
        chips.back()->setPos((i % 20) * 50, (i / 20) * 35);
    }
    pView->setOptimizationFlag(QGraphicsView::DontSavePainterState, state.range(0) == 0);
    pView->show();
    QCoreApplication::processEvents();
    const QRect part(400, 250, 200, 200);
    for (auto _ : state)
        pView->viewport()->repaint(part);
    pView->hide();
    pView->setOptimizationFlag(QGraphicsView::DontSavePainterState, true);
    state.counters["items"] = double(pView->GetScene()->items(pView->mapToScene(part)).size());
}
BENCHMARK(BM_RepaintPictures)->ArgName("kept")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!Prepare())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    World().pView.reset();
    World().pKind.reset();
    return 0;
}
