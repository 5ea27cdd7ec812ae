// Costs of the records: reading a full store at start-up, recording one game (add and write,
// as every game over does) and painting the statistics chart of 50 games.

#include <benchmark/benchmark.h>

#include "records/record_book.h"
#include "records/record_statistics.h"
#include "records/score_chart.h"

namespace {

using namespace Norvane::Kestrune;

// Every value follows from the index, with no clock or random source, so each benchmark starts
// from the same contents and runs can be compared.
RecordBook fullBook() {
    RecordBook book;
    for (size_t i = 0; i < RecordBook::kKeptGames; ++i) {
        FinishedGame g;
        g.mode = kRecordModes[i % kRecordModes.size()];
        // Scatters the scores instead of letting them rise with the index: game 2 gets 15838, and
        // game 3 gets 23757 % 20000 = 3757.
        g.score = static_cast<int>((i * 7919) % 20000);
        g.moves = static_cast<int>(i % 300);
        g.linesCleared = static_cast<int>(i % 40);
        g.largestClear = static_cast<int>(i % 4);
        g.durationSec = 120.5;
        g.date = "2026-12-24T10:00:00";
        book.add(g);
    }
    return book;
}

void BM_ReadFullStore(benchmark::State& state) {
    // Built and written once before the loop, so the timing covers read alone.
    const StoredRecords stored = fullBook().write();
    for (auto _ : state) {
        // A fresh list for each pass, so messages from one read cannot pile up in the next.
        std::vector<std::string> problems;
        benchmark::DoNotOptimize(RecordBook::read(stored, problems));
    }
}
BENCHMARK(BM_ReadFullStore)->Unit(benchmark::kMillisecond);

void BM_RecordOneGameAndWrite(benchmark::State& state) {
    RecordBook book = fullBook();
    FinishedGame g;
    g.date = "2026-12-24T11:00:00";
    for (auto _ : state) {
        // The book has already taken kKeptGames games, so even the first timed add meets a full
        // store.
        book.add(g);
        benchmark::DoNotOptimize(book.write());
    }
}
BENCHMARK(BM_RecordOneGameAndWrite)->Unit(benchmark::kMillisecond);

void BM_StatisticsOfAllModes(benchmark::State& state) {
    const RecordBook book = fullBook();
    for (auto _ : state) benchmark::DoNotOptimize(statisticsOf(book, std::nullopt));
}
BENCHMARK(BM_StatisticsOfAllModes);

void BM_PaintChartOf50(benchmark::State& state) {
    const RecordBook book = fullBook();
    // Picked outside the loop to keep the selection out of the painting time.
    const std::vector<int> scores = recentScores(book, std::nullopt, 50);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            paintScoreChart(scores, ScoreChartStyle::forTheme(true), 576, 286));
}
BENCHMARK(BM_PaintChartOf50)->Unit(benchmark::kMillisecond);

}  // namespace
