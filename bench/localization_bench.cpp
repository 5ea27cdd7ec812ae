// Localization costs: building the catalogue from its template at start-up, and one change of
// language with every localized widget of the main menu refreshed (and, separately, redrawn).

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "localization/lumo_localization.h"
#include "platform/app/engine_factory.h"
#include "platform/app/options.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/render/frame_capture.h"
#include "platform/render/stage.h"
#include "platform/resources/resources.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/templates/template_loader.h"
#include "shell/game_boot.h"

namespace {

using VantorEngine::Localization::Language;
using VantorEngine::Localization::LumoLocalization;

std::unique_ptr<platform::Engine> headlessEngine() {
    platform::Options options;
    options.headless = true;
    options.seed = 1;
    options.language = "English";
    options.prefsFile = std::filesystem::temp_directory_path() / "kestrune-localization-bench.json";
    std::filesystem::remove(options.prefsFile);
    options.dataDir = KESTRUNE_DATA_DIR;
    return platform::createEngine(options);
}

// Reading the language list and the 34 tables and building the catalogue component.
void BM_LoadLocalizationTemplate(benchmark::State& state) {
    platform::setLogEchoToStderr(false);
    Norvane::Kestrune::registerGameComponents();
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = headlessEngine();
        state.ResumeTiming();
        auto node =
            platform::TemplateLoader(engine->resources()).instantiate(LumoLocalization::PrefabName);
        engine->scene().root().addChild(std::move(node));
        benchmark::DoNotOptimize(LumoLocalization::LoadIfNotInScene());
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}

// The booted game (main menu and language popup) switching through all languages in turn.
class BootedGame {
  public:
    BootedGame() {
        platform::setLogEchoToStderr(false);
        SDL_Init(0);
        engine_ = headlessEngine();
        Norvane::Kestrune::bootGame();
        platform::applyScreenMapping({720, 1280});
        engine_->tick(1.0 / 60.0);
        capture_ = std::make_unique<platform::FrameCapture>(platform::Vec2{720, 1280});
    }
    ~BootedGame() {
        capture_.reset();
        engine_.reset();
    }
    platform::FrameCapture& capture() { return *capture_; }

  private:
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::FrameCapture> capture_;
};

BENCHMARK(BM_LoadLocalizationTemplate)->Unit(benchmark::kMillisecond);

// The first change to each language also checks its texts against the installed fonts (once
// per language and process): all 34 first changes in a row. Each iteration runs in a fresh
// child process, so every repetition pays the first-change cost the player pays.
void BM_FirstChangeToEveryLanguage(benchmark::State& state) {
    for (auto _ : state) {
        int fds[2];
        if (::pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            double seconds = -1.0;
            {
                BootedGame game;
                const auto start = std::chrono::steady_clock::now();
                for (int i = VantorEngine::Localization::kLanguageCount - 1; i >= 0; --i)
                    benchmark::DoNotOptimize(
                        LumoLocalization::ChangeLanguage(static_cast<Language>(i)));
                seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
            const ssize_t written = ::write(fds[1], &seconds, sizeof seconds);
            ::_exit(written == sizeof seconds ? 0 : 1);
        }
        ::close(fds[1]);
        double seconds = -1.0;
        const ssize_t got = child > 0 ? ::read(fds[0], &seconds, sizeof seconds) : 0;
        ::close(fds[0]);
        int status = 0;
        if (child > 0) ::waitpid(child, &status, 0);
        if (got != sizeof seconds || seconds < 0) {
            state.SkipWithError("the measuring child failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

BENCHMARK(BM_FirstChangeToEveryLanguage)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ChangeLanguage(benchmark::State& state) {
    BootedGame game;
    int next = 0;
    for (auto _ : state) {
        next = (next + 1) % VantorEngine::Localization::kLanguageCount;
        benchmark::DoNotOptimize(LumoLocalization::ChangeLanguage(static_cast<Language>(next)));
    }
}
BENCHMARK(BM_ChangeLanguage)->Unit(benchmark::kMicrosecond);

// The same change followed by the frame that shows it: the new texts are laid out and painted.
void BM_ChangeLanguageAndDraw(benchmark::State& state) {
    BootedGame game;
    int next = 0;
    for (auto _ : state) {
        next = (next + 1) % VantorEngine::Localization::kLanguageCount;
        LumoLocalization::ChangeLanguage(static_cast<Language>(next));
        benchmark::DoNotOptimize(game.capture().render());
    }
}
BENCHMARK(BM_ChangeLanguageAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace
