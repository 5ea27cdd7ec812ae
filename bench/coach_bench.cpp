// The coach and the fair deal on positions met in play: a full search of a tray of three on
// a half-full board, the longest step of a search spread over frames with a 4 ms budget, and
// a fair fill of the tray. Percentiles are over the positions; each position runs once.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "mode_boards.h"

namespace {

using namespace bench_support;
using Clock = std::chrono::steady_clock;

// The function-local static is read on the first call and then shared by reference, so every
// benchmark here works on the same lines and catalogue.
const ModeBoard& classicBoard() {
    static const ModeBoard board = readModeBoard("classic", "OnPlayClassicButtonPressed");
    return board;
}

// Collected on the first call and kept for the rest of the process. The callers fetch it before
// their measured loop, so gathering the positions is not part of the timing.
const std::vector<CoachState>& halfFull() {
    static const std::vector<CoachState> positions = positionsAtFill(classicBoard(), 0.4, 0.6, 200);
    return positions;
}

// Takes the samples by value because sorting reorders them. The index is p times the count, cut to
// a whole number and held to the last entry: with 200 samples, 0.5 picks index 100, and 1.0 gives
// 200, held to 199, the largest. No samples give 0.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_CoachFullSearchHalfFullBoard(benchmark::State& state) {
    const Coach coach(classicBoard().lines, classicBoard().catalogue);
    const auto& positions = halfFull();
    std::vector<double> ms;
    for (auto _ : state) {
        // Starting afresh on each pass keeps the percentiles to one sample per position, from the
        // last pass.
        ms.clear();
        for (const CoachState& p : positions) {
            const auto start = Clock::now();
            // The advice is not used otherwise, so this keeps the optimizer from dropping the work
            // being timed.
            benchmark::DoNotOptimize(coach.advise(p));
            ms.push_back(msSince(start));
        }
    }
    state.counters["positions"] = static_cast<double>(positions.size());
    state.counters["p50_ms"] = percentile(ms, 0.5);
    state.counters["p95_ms"] = percentile(ms, 0.95);
    state.counters["max_ms"] = percentile(ms, 1.0);
}
// One iteration already walks all the positions, so the reported time is for the whole pass; the
// figures per position are in the counters.
BENCHMARK(BM_CoachFullSearchHalfFullBoard)->Unit(benchmark::kMillisecond)->Iterations(1);

// The coach on an empty board, its widest search: every piece fits nearly everywhere.
void BM_CoachFullSearchEmptyBoard(benchmark::State& state) {
    const Coach coach(classicBoard().lines, classicBoard().catalogue);
    const auto positions = positionsAtFill(classicBoard(), 0.0, 0.0, 20);
    std::vector<double> ms;
    for (auto _ : state)
        for (const CoachState& p : positions) {
            const auto start = Clock::now();
            benchmark::DoNotOptimize(coach.advise(p));
            ms.push_back(msSince(start));
        }
    state.counters["p50_ms"] = percentile(ms, 0.5);
    state.counters["max_ms"] = percentile(ms, 1.0);
}
BENCHMARK(BM_CoachFullSearchEmptyBoard)->Unit(benchmark::kMillisecond)->Iterations(1);

// What a frame pays: the search in steps of 4 ms, as the play screen runs it.
void BM_CoachStepsOf4ms(benchmark::State& state) {
    const Coach coach(classicBoard().lines, classicBoard().catalogue);
    // A copy, because the empty boards are appended below and the shared list must stay half-full
    // for the other benchmarks.
    auto positions = halfFull();
    const auto empty = positionsAtFill(classicBoard(), 0.0, 0.0, 20);
    positions.insert(positions.end(), empty.begin(), empty.end());
    std::vector<double> steps;
    double mostSteps = 0;
    for (auto _ : state)
        for (const CoachState& p : positions) {
            // A new search for each position, stepped until it reports that it is done. The
            // finishing step counts too: a search done on its third call adds three samples and
            // leaves n at 3.
            CoachSearch search(coach, p);
            int n = 0;
            for (bool done = false; !done; ++n) {
                const auto start = Clock::now();
                done = search.step(std::chrono::milliseconds(4));
                // The sample is the real length of the step, so any overrun past the 4 ms budget
                // shows in step_max_ms.
                steps.push_back(msSince(start));
            }
            mostSteps = std::max(mostSteps, static_cast<double>(n));
        }
    state.counters["step_p95_ms"] = percentile(steps, 0.95);
    state.counters["step_max_ms"] = percentile(steps, 1.0);
    state.counters["most_frames"] = mostSteps;
}
BENCHMARK(BM_CoachStepsOf4ms)->Unit(benchmark::kMillisecond)->Iterations(1);

void fairFill(benchmark::State& state, FairDealRule rule) {
    const FairDeal deal(classicBoard().lines, classicBoard().catalogue);
    std::vector<int> weights;
    for (const WeightedShape& s : classicBoard().catalogue) weights.push_back(s.weight);
    const std::vector<int> pool = buildProbabilityPool(weights);
    const auto& positions = halfFull();
    std::vector<double> us;
    // The fixed seed starts both rules from the same random state; the stream then runs on from
    // position to position.
    platform::Random random(5);
    for (auto _ : state)
        for (const CoachState& p : positions) {
            // Converted before the clock starts, so only the fill itself is timed.
            const BoardBits filled = deal.lines().filledOf(p.grid);
            const auto start = Clock::now();
            benchmark::DoNotOptimize(
                deal.fill(filled, {}, 3, rule, [&] { return drawFromPool(pool, random); }));
            // Milliseconds to microseconds: 0.25 ms is stored as 250.
            us.push_back(msSince(start) * 1000.0);
        }
    state.counters["p95_us"] = percentile(us, 0.95);
    state.counters["max_us"] = percentile(us, 1.0);
}
void BM_FairFillOnePieceFitsHalfFullBoard(benchmark::State& state) {
    fairFill(state, FairDealRule::onePieceFits);
}
void BM_FairFillAllPiecesPlaceHalfFullBoard(benchmark::State& state) {
    fairFill(state, FairDealRule::allPiecesPlace);
}
BENCHMARK(BM_FairFillOnePieceFitsHalfFullBoard)->Unit(benchmark::kMicrosecond)->Iterations(1);
BENCHMARK(BM_FairFillAllPiecesPlaceHalfFullBoard)->Unit(benchmark::kMicrosecond)->Iterations(1);

}  // namespace
