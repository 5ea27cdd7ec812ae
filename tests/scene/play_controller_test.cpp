// A game controller, through SDL's virtual joystick: its buttons reach the game as the keys the
// keyboard uses, and a whole classic game is played with the pad alone.

#include <SDL.h>

#include <optional>
#include <string>

#include "board/board_rules.h"
#include "platform/engine.h"
#include "platform/input/keys.h"
#include "platform/sdl/game_pads.h"
#include "play/block.h"
#include "unit/play/play_fixture.h"

namespace {

using play_testing::CellAddress;
using play_testing::json;

// Runs the game from a virtual pad. A change of the pad's state becomes an SDL event, pads_ turns
// it into a key in the engine, and the next frame lets the game act on it.
class PlayController : public play_testing::PlayFixture {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        // SDL refuses a descriptor whose version does not match. The zeroed rest leaves its
        // optional callbacks null.
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // With the full number of axes and buttons, the SDL_CONTROLLER constants can serve
        // directly as indices when the state is set.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(deviceIndex_, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(deviceIndex_)) << "SDL maps the virtual pad";
        joystick_ = SDL_JoystickOpen(deviceIndex_);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
        // Hands the event for the new device to pads_ before a test presses its first button.
        pump();
    }
    // The pad is closed before it is detached, and the pump comes while SDL and the engine still
    // run, so pads_ learns that the device is gone. The initial values -1 and null let this work
    // after a SetUp that stopped early.
    void TearDown() override {
        if (joystick_) SDL_JoystickClose(joystick_);
        if (deviceIndex_ >= 0) SDL_JoystickDetachVirtual(deviceIndex_);
        pump();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        PlayFixture::TearDown();
    }
    // SDL's events into the pads, as the window's loop hands them over.
    void pump() {
        SDL_PumpEvents();
        SDL_Event ev;
        while (SDL_PollEvent(&ev) == 1) pads_.handle(ev, platform::Engine::get().keys());
    }
    // Press and release each get their own pump and frame. Setting both before one pump would
    // leave the state unchanged and produce no event.
    void button(SDL_GameControllerButton b) {
        SDL_JoystickSetVirtualButton(joystick_, b, 1);
        pump();
        ok("frames 1");
        SDL_JoystickSetVirtualButton(joystick_, b, 0);
        pump();
        ok("frames 1");
    }
    // Takes raw SDL axis values from -32768 to 32767, with positive y pointing down.
    void stick(int x, int y) {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
        pump();
        ok("frames 1");
    }
    // Scans row by row and returns the first cell where the selected piece fits. An empty result
    // means either that no piece is selected or that it fits nowhere.
    std::optional<CellAddress> firstFit() {
        Norvane::Kestrune::Block* block = play().selectedBlock();
        if (!block) return std::nullopt;
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c)
                if (Norvane::Kestrune::pieceFits(board().grid(), {r, c},
                                                 block->ObjectDetails.objectBlocksids))
                    return CellAddress{r, c};
        return std::nullopt;
    }

    int deviceIndex_ = -1;
    SDL_Joystick* joystick_ = nullptr;
    platform::GamePads pads_;
};

TEST_F(PlayController, TheStickMovesTheCursorOncePerPushAndTheShoulderPicksAPiece) {
    startGame({"Square2", "Line3H", "Square2"});
    button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(playState()["lifted"], 0);
    button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(playState()["lifted"], 1) << "the next piece";
    button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_EQ(playState()["lifted"], 0) << "and back";
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    // The starting cell is read, not assumed, and the later checks are relative to it.
    const json start = playState()["cursor"];
    ASSERT_FALSE(start.is_null());
    // Held over the edge for several frames, the stick counts once; nearly let go, not yet.
    stick(32767, 0);
    // 15000 is a little under half of the full 32767. That is not far enough back to arm the stick
    // again, so these four positions move the cursor one column in total; the return to 0 below
    // arms it for the push down.
    stick(32767, 0);
    stick(15000, 0);
    stick(32767, 0);
    EXPECT_EQ(playState()["cursor"], json({start[0], start[1].get<int>() + 1}));
    stick(0, 0);
    stick(0, 32767);
    EXPECT_EQ(playState()["cursor"], json({start[0].get<int>() + 1, start[1].get<int>() + 1}));
    stick(0, 0);
    button(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(playState()["lifted"], -1) << "B is the back key: it puts the piece down";
    EXPECT_EQ(state()["stack"].back(), "GamePlay");
}

TEST_F(PlayController, AWholeClassicGameWithThePadAlone) {
    startGame();
    int moves = 0;
    // The limit of 300 ends the loop even if the game never finishes.
    while (state()["gameover"].is_null() && playState()["banner"] == "" && moves < 300) {
        bool moved = false;
        // Three presses of the shoulder reach each tray slot. If none of the pieces fits anywhere,
        // moved stays false and the loop over moves ends.
        for (int k = 0; k < 3 && !moved; ++k) {
            button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
            const std::optional<CellAddress> at = firstFit();
            if (!at) continue;
            if (playState()["cursor"].is_null()) button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
            // The farthest walk on a 10 by 10 board is 9 + 9 = 18 steps, so 40 is ample and still
            // stops a cursor that does not move. Rows are matched first, then columns.
            for (int guard = 0; guard < 40; ++guard) {
                const json cur = playState()["cursor"];
                const int r = cur[0], c = cur[1];
                if (r == at->row && c == at->column) break;
                button(r < at->row      ? SDL_CONTROLLER_BUTTON_DPAD_DOWN
                       : r > at->row    ? SDL_CONTROLLER_BUTTON_DPAD_UP
                       : c < at->column ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT
                                        : SDL_CONTROLLER_BUTTON_DPAD_LEFT);
            }
            const int before = playState()["moves"];
            button(SDL_CONTROLLER_BUTTON_A);
            // Gives line clears and the tray's refill time to settle before the count is checked
            // and the next piece is picked.
            ok("wait 1");
            EXPECT_EQ(playState()["moves"], before + 1);
            moved = true;
        }
        if (!moved) break;
        ++moves;
    }
    ok("wait 6");
    EXPECT_GT(moves, 5);
    EXPECT_FALSE(state()["gameover"].is_null()) << "played to the end";
}

}  // namespace
