// The docked chat at work on four tables at once: a new game past the five
// kept ones with 250 lines of smileys and cards shown (the oldest game's
// lines leave the box), one new line, and a seated player's state change
// while the user's notes are open (no nick list rebuilt).
#include "CChat.h"
#include "CChatDataModel.h"
#include "CChatModel.h"
#include "CGameModel.h"
#include "CTableCustomView.h"
#include "CTableDialogController.h"
#include "CTableDialogViewController.h"
#include "CTableFixture.h"
#include "CThemeContainer.h"
#include "CThemeContainerElement.h"
#include "Themes.h"
#include "CUserInfo.h"
#include "TableBenchmark.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace {

constexpr int Tables = 4;
constexpr int LinesPerGame = 50; // five games: 250 lines

// Smileys of the shipped set, a dealer's card and a link among plain words.
const char* const Lines[] = {"nice hand :) gl all", "#scardA##s# #scardK##h# on the flop :D",
                             "see https://example.org ;)", "8) ty", "no way :( :'( xD"};

CTranslationItem Fixed(const QString& text)
{
    CTranslationItem item;
    item.SetText(text);
    return item;
}

// A table window's scene on the large layouts, seated with nine others.
struct STable
{
    explicit STable(quint32 id) : table(id, 10)
    {
        host.resize(1280, 840);
        table.Dialog()->SetParentWidget(&host);
        CTableCustomView* view = table.Dialog()->GetViewController()->GetView();
        view->resize(1280, 840);
        view->slot_ViewGotResizedTimer();
        for (quint8 seat = 0; seat < 10; ++seat)
            table.SeatPlayer(seat, seat == 0 ? QStringLiteral("me") : QStringLiteral("p%1").arg(seat), 1000,
                             GameDefines::PS_OCCUPIED);
        table.Model()->SetMyPlayer(0);
        table.Dialog()->GetViewController()->slot_PlayerStateChanged(0);
    }
    CChat* Chat() { return table.Dialog()->GetViewController()->GetDockedChat(); }
    void Talk(int lines)
    {
        for (int line = 0; line < lines; ++line)
            table.Dialog()->emit_AddChatMessage(line % 3 ? GameDefines::CT_PLAYER : GameDefines::CT_DEALER_NORMAL,
                                                QStringLiteral("p%1").arg(1 + line % 9),
                                                Fixed(QLatin1String(Lines[line % 5])));
    }

    CTableFixture table;
    QWidget host;
};

std::vector<std::unique_ptr<STable>> FourTables()
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    // The shipped smileys, as the program loads them at its start.
    if (CThemeContainerElement* smileys = Themes::Emoticons()->GetElement()) {
        const QString info = smileys->GetInfoPath();
        CChatModel::GetInstance()->LoadSmileyConfig(info.left(info.lastIndexOf(QLatin1Char('/')) + 1) +
                                                    QStringLiteral("smiley.xml"));
    }
    std::vector<std::unique_ptr<STable>> tables;
    for (int i = 0; i < Tables; ++i) {
        tables.emplace_back(new STable(8001 + quint32(i)));
        for (quint32 game = 1; game <= 5; ++game) {
            tables.back()->Chat()->SetNewGameID(game);
            tables.back()->Talk(LinesPerGame);
        }
    }
    return tables;
}

// Each round a game of 50 lines comes to every table, then the next game
// id pushes the oldest game out (timed).
void SixthGameOnFourTables(benchmark::State& state)
{
    auto tables = FourTables();
    quint32 game = 6;
    for (auto _ : state) {
        for (auto& table : tables)
            table->Chat()->SetNewGameID(game);
        state.PauseTiming();
        for (auto& table : tables)
            table->Talk(LinesPerGame);
        ++game;
        state.ResumeTiming();
    }
    state.counters["lines"] = double(tables.front()->Chat()->GetChatBox()->GetBlockCount());
}
BENCHMARK(SixthGameOnFourTables)->Unit(benchmark::kMillisecond);

void OneLine(benchmark::State& state)
{
    auto tables = FourTables();
    STable& table = *tables.front();
    for (auto _ : state) {
        table.Talk(1);
        state.PauseTiming();
        // The history stays at its size: a new game now and then.
        if (table.Chat()->GetChatBox()->GetBlockCount() > 400)
            table.Chat()->SetNewGameID(quint32(state.iterations()) + 100);
        state.ResumeTiming();
    }
}
BENCHMARK(OneLine)->Unit(benchmark::kMicrosecond);

// A seated player's state change with the notes area open on a player.
void UpdatePlayersWhileSeated(benchmark::State& state)
{
    auto tables = FourTables();
    STable& table = *tables.front();
    table.Chat()->SetNotesPlayer(QStringLiteral("p3"));
    CTableDialogViewController& scene = *table.table.Dialog()->GetViewController();
    for (auto _ : state)
        scene.slot_PlayerStateChanged(3);
}
BENCHMARK(UpdatePlayersWhileSeated)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunEngineBenchmarks<CTableTestEnvironment>(argc, argv);
}
