// The fairness tables: seeded games played by the plain heuristic player on each mode's board,
// with the seed's deal and with the fair deal, and how often a dealt tray was dead (no piece
// fits) or stuck (the three cannot all be placed in any order), by how full the board was when
// the tray was dealt. Then the coach playing alone against the plain player on the same seeds.
//
//   fair_play_table [GAMES] [COACH_GAMES]     (defaults 2000 and 100)

#include <cstdio>
#include <cstdlib>
#include <string>

#include "mode_boards.h"

namespace {

using namespace bench_support;

constexpr int kBuckets = 5;

struct Row {
    long trays = 0;
    long dead = 0;
    long stuck = 0;
};

const char* ruleName(FairDealRule rule) {
    switch (rule) {
        case FairDealRule::off:
            return "seed's deal";
        case FairDealRule::onePieceFits:
            return "fair deal (a piece fits)";
        case FairDealRule::allPiecesPlace:
            return "fair deal (all three place)";
    }
    return "";
}

double share(long part, long whole) {
    return whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

void deadTrayTable(const ModeBoard& board, FairDealRule rule, int games) {
    const FairDeal deal(board.lines, board.catalogue);
    Row rows[kBuckets];
    Row all;
    for (int seed = 1; seed <= games; ++seed) {
        BoardSim sim(deal, board.catalogue, board.bombs, rule, static_cast<uint64_t>(seed));
        while (!sim.over() && sim.playHeuristic()) {
        }
        for (const SimDeal& d : sim.deals()) {
            Row& r = rows[std::min(kBuckets - 1, static_cast<int>(d.fill * kBuckets))];
            for (Row* row : {&r, &all}) {
                ++row->trays;
                row->dead += d.dead;
                row->stuck += d.stuck;
            }
        }
    }
    std::printf("\n%s, %s, %d games\n", board.mode.c_str(), ruleName(rule), games);
    std::printf("| filled cells | trays | dead: no piece fits | stuck: not all three place |\n");
    std::printf("|---|---:|---:|---:|\n");
    for (int b = 0; b < kBuckets; ++b)
        std::printf("| %d-%d %% | %ld | %.2f %% | %.2f %% |\n", b * 20, b * 20 + 20, rows[b].trays,
                    share(rows[b].dead, rows[b].trays), share(rows[b].stuck, rows[b].trays));
    std::printf("| all | %ld | %.2f %% | %.2f %% |\n", all.trays, share(all.dead, all.trays),
                share(all.stuck, all.trays));
}

// The coach plays the first placement of its advice, then looks again.
bool playCoach(BoardSim& sim, const Coach& coach) {
    const CoachAdvice advice = coach.advise(sim.coachState());
    if (advice.moves.empty()) return false;
    sim.play(advice.moves.front().slot, advice.moves.front().anchor);
    return true;
}

void strengthTable(const ModeBoard& board, int games) {
    const FairDeal deal(board.lines, board.catalogue);
    const Coach coach(board.lines, board.catalogue);
    double score[2] = {0, 0}, moves[2] = {0, 0};
    int coachWins = 0;
    for (int seed = 1; seed <= games; ++seed) {
        int s[2] = {0, 0};
        for (int who = 0; who < 2; ++who) {
            BoardSim sim(deal, board.catalogue, board.bombs, FairDealRule::off,
                         static_cast<uint64_t>(seed));
            while (!sim.over() && (who == 0 ? sim.playHeuristic() : playCoach(sim, coach))) {
            }
            score[who] += sim.score();
            moves[who] += sim.moves();
            s[who] = sim.score();
        }
        coachWins += s[1] > s[0];
    }
    std::printf("| %s | %d | %.0f | %.1f | %.0f | %.1f | %d |\n", board.mode.c_str(), games,
                score[0] / games, moves[0] / games, score[1] / games, moves[1] / games, coachWins);
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    const int coachGames = argc > 2 ? std::max(0, std::atoi(argv[2])) : 100;
    const std::vector<ModeBoard> boards = readModeBoards();
    for (const ModeBoard& board : boards)
        for (FairDealRule rule :
             {FairDealRule::off, FairDealRule::onePieceFits, FairDealRule::allPiecesPlace})
            deadTrayTable(board, rule, games);
    if (coachGames == 0) return 0;
    std::printf("\nThe coach alone against the plain player, same seeds (seed's deal)\n");
    std::printf(
        "| mode | games | plain: score | plain: moves | coach: score | coach: moves | coach "
        "scored more |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
    for (const ModeBoard& board : boards) strengthTable(board, coachGames);
    return 0;
}
