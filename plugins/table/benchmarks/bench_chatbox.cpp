// The chat's limits: the longest line the wire carries, a line of link
// starts, a full chat under a burst of lines, and a language change that
// draws five games of the longest lines again. The box lays out only the
// shown part of each line.
#include "CChatBox.h"
#include "CChatController.h"
#include "CChatDataModel.h"
#include "CEventBatch.h"
#include "CTableFixture.h"
#include "TableBenchmark.h"

#include <QTextCharFormat>

#include <optional>

namespace {

// A "TCHT" carries up to 65535 bytes of text.
constexpr int WireLineLength = 65535;

void LongestLine(benchmark::State& state)
{
    const QString line(WireLineLength, QLatin1Char('x'));
    for (auto _ : state) {
        CChatBox box;
        box.AddChatMessage(QStringLiteral("bob"), line, QTextCharFormat(), false);
        box.LayOutNow();
        benchmark::DoNotOptimize(box.document());
    }
}
BENCHMARK(LongestLine)->Unit(benchmark::kMillisecond);

void LinkStarts(benchmark::State& state)
{
    const QString line = QStringLiteral("<a href ").repeated(8000);
    for (auto _ : state) {
        CChatBox box;
        box.AddChatMessage(QString(), line, QTextCharFormat(), true);
        box.LayOutNow();
        benchmark::DoNotOptimize(box.document());
    }
}
BENCHMARK(LinkStarts)->Unit(benchmark::kMillisecond);

// A hand's dealer lines, one after another, into a shown box of a table's size:
// the work every table does for each line the dealer says.
void DealerLines(benchmark::State& state)
{
    const QStringList lines{QStringLiteral("Dealer: Hand #4711 starts"), QStringLiteral("ann posts the small blind $0.25"),
                            QStringLiteral("bob posts the big blind $0.50"), QStringLiteral("carl calls $0.50"),
                            QStringLiteral("ann raises to $2.00"), QStringLiteral("Dealing the flop: Qs Jd 2c")};
    QTextCharFormat format;
    format.setForeground(Qt::white);
    for (auto _ : state) {
        CChatBox box;
        box.resize(320, 160);
        // Shown, as at a table: a hidden box leaves its text unlaid.
        box.show();
        for (int i = 0; i < 60; ++i)
            box.AddChatMessage(QString(), lines.at(i % lines.size()), format, false);
        box.LayOutNow();
        benchmark::DoNotOptimize(box.document());
    }
}
BENCHMARK(DealerLines)->Unit(benchmark::kMillisecond);

// A shown box of a table's size with a full chat of 500 lines; adds 200
// more, each cutting the oldest, each line in a pass of events of its own or
// in whatever pass the caller has open (none: each line and cut laid out at
// once).
class CFullChat
{
public:
    CFullChat()
    {
        m_Format.setForeground(Qt::white);
        m_Box.resize(320, 160);
        m_Box.show();
        for (; m_iNext < 500; ++m_iNext)
            Add();
    }
    void Add200(bool passPerLine)
    {
        for (int i = 0; i < 200; ++i) {
            std::optional<CEventBatch::Scope> pass;
            if (passPerLine)
                pass.emplace();
            Add();
            m_Box.CutFirstBlocks(1);
        }
    }

private:
    void Add()
    {
        m_Box.AddChatMessage(QStringLiteral("Alice"), QStringLiteral("line %1, as a busy rail types it").arg(m_iNext++),
                             m_Format, false);
    }
    QTextCharFormat m_Format;
    CChatBox m_Box;
    int m_iNext = 0;
};

// A full chat under a burst: per_line:1 outside a pass of events, where each
// line and each cut is laid out at once (as every line was before passes
// held the layout); per_line:0 all 200 in one pass, laid out once at its end.
void FullChatBurst(benchmark::State& state)
{
    CFullChat chat;
    for (auto _ : state) {
        if (state.range(0) != 0) {
            chat.Add200(false);
        } else {
            const CEventBatch::Scope pass;
            chat.Add200(false);
        }
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(FullChatBurst)->ArgName("per_line")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A full chat at a table's usual pace: each of the 200 lines in a pass of its
// own. A pass must cost what a line outside one costs (per_line:1 above):
// cut and added in one edit, the box laid every kept line out anew.
void FullChatLinePerPass(benchmark::State& state)
{
    CFullChat chat;
    for (auto _ : state)
        chat.Add200(true);
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(FullChatLinePerPass)->Unit(benchmark::kMillisecond);

// Five kept games of ten of the longest lines each, drawn again as after a
// language change.
void LanguageChangeRedraw(benchmark::State& state)
{
    CTableFixture table(7001);
    CChatDataModel* data = CChatDataModel::GetInstance(7001);
    CTranslationItem text;
    text.SetText(QString(WireLineLength, QLatin1Char('y')));
    for (quint32 game = 1; game <= 5; ++game) {
        data->SetNewGameID(game);
        for (int i = 0; i < 10; ++i)
            data->NewChatMessage(GameDefines::CT_ADMIN_NORMAL, QStringLiteral("op"), text);
    }
    CChatController window(nullptr, table.Model(), data);
    for (auto _ : state)
        window.UpdateTranslation();
}
BENCHMARK(LanguageChangeRedraw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunEngineBenchmarks<CTableTestEnvironment>(argc, argv);
}
