// Memory of the booted game, each figure from a fresh child process so nothing carries over:
// the resident set on the English main menu, and after the menu has been shown in every one
// of the 34 languages and then in English again, with how much of it is mapped font files
// (CJK faces on their own) and how much is the heap. Reported as counters, in MB.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "localization/lumo_localization.h"
#include "platform/app/engine_factory.h"
#include "platform/app/options.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/render/frame_capture.h"
#include "platform/render/stage.h"
#include "shell/game_boot.h"

namespace {

using VantorEngine::Localization::Language;
using VantorEngine::Localization::LumoLocalization;

struct Memory {
    double rssMb = 0, fontsMb = 0, cjkMb = 0, heapMb = 0;
};

// Resident kB of every mapping, and of those that are font files.
Memory measure() {
    Memory m;
    std::ifstream smaps("/proc/self/smaps");
    std::string line, mapping;
    while (std::getline(smaps, line)) {
        if (line.empty()) continue;
        if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 16) {
            mapping = line;
            continue;
        }
        if (line.rfind("Rss:", 0) != 0) continue;
        const double mb = std::stod(line.substr(4)) / 1024.0;
        m.rssMb += mb;
        const bool font = mapping.find(".ttf") != std::string::npos ||
                          mapping.find(".ttc") != std::string::npos ||
                          mapping.find(".otf") != std::string::npos;
        if (font) m.fontsMb += mb;
        // KESTRUNE_MEMORY_DETAIL=1 lists the font mappings, to see which faces stay open.
        if (font && mb > 0.1 && std::getenv("KESTRUNE_MEMORY_DETAIL"))
            std::fprintf(stderr, "%8.2f MB  %s\n", mb,
                         mapping.substr(mapping.rfind(' ') + 1).c_str());
        if (font && mapping.find("CJK") != std::string::npos) m.cjkMb += mb;
    }
    const struct mallinfo2 info = mallinfo2();
    m.heapMb = static_cast<double>(info.arena + info.hblkhd) / (1024.0 * 1024.0);
    return m;
}

Memory bootAndShow(bool everyLanguage) {
    platform::setLogEchoToStderr(false);
    SDL_Init(0);
    platform::Options options;
    options.headless = true;
    options.seed = 1;
    options.language = "English";
    options.prefsFile = std::filesystem::temp_directory_path() /
                        ("kestrune-memory-bench-" + std::to_string(::getpid()) + ".json");
    options.dataDir = KESTRUNE_DATA_DIR;
    auto engine = platform::createEngine(options);
    Norvane::Kestrune::bootGame();
    platform::applyScreenMapping({720, 1280});
    platform::FrameCapture capture(platform::Vec2{720, 1280});
    const auto show = [&] {
        engine->tick(1.0 / 60.0);
        benchmark::DoNotOptimize(capture.render());
    };
    show();
    if (everyLanguage) {
        for (int i = 1; i < VantorEngine::Localization::kLanguageCount; ++i) {
            LumoLocalization::ChangeLanguage(static_cast<Language>(i));
            show();
        }
        LumoLocalization::ChangeLanguage(Language::English);
        show();
    }
    const Memory m = measure();
    std::filesystem::remove(options.prefsFile);
    return m;
}

void BM_MemoryMainMenu(benchmark::State& state) {
    const bool everyLanguage = state.range(0) != 0;
    Memory m;
    for (auto _ : state) {
        int fds[2];
        if (::pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            const Memory got = bootAndShow(everyLanguage);
            const ssize_t written = ::write(fds[1], &got, sizeof got);
            ::_exit(written == sizeof got ? 0 : 1);
        }
        ::close(fds[1]);
        const ssize_t got = child > 0 ? ::read(fds[0], &m, sizeof m) : 0;
        ::close(fds[0]);
        int status = 0;
        if (child > 0) ::waitpid(child, &status, 0);
        if (got != sizeof m) {
            state.SkipWithError("the measuring child failed");
            return;
        }
    }
    state.counters["rss_mb"] = m.rssMb;
    state.counters["fonts_mb"] = m.fontsMb;
    state.counters["cjk_fonts_mb"] = m.cjkMb;
    state.counters["heap_mb"] = m.heapMb;
}
// 0: the English menu; 1: after every language and back to English.
BENCHMARK(BM_MemoryMainMenu)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
