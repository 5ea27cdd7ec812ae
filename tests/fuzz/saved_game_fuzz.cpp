// Fuzz target for the saved-game reader: any bytes go through parsing, the resume check, the
// undo-snapshot check, the cell reader and a write-and-store round, as a stored game at start-up
// would.
//
// Built and run briefly with the tests (fuzz.saved_game); `cmake --preset fuzz` builds it with
// libFuzzer (see tests/fuzz/CMakeLists.txt and tests/fuzz/run_fuzz.sh).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/journal.h"
#include "platform/core/log.h"
#include "save/saved_game_check.h"
#include "save/saved_game_document.h"
#include "save/stored_cell.h"

using namespace Norvane::Kestrune;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::setLogEchoToStderr(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    isUsableUndoSnapshot(text);
    std::optional<SavedGameDocument> document = SavedGameDocument::parse(text);
    if (document) {
        checkSavedGame(*document);
        const StoredCellRules rules{{{0.77f, 0.82f, 0.87f, 1.0f}}, 6};
        for (int row = 0; row < 11; ++row) {
            for (int col = 0; col < 11; ++col) {
                readCell(*document, row, col, rules);
            }
        }
        document->createBlockElement(0, 0, Rgba{1.0f, 0.5f, 0.0f, 1.0f}, 2);
        document->createBombElement(0, 0, 7);
        document->removeAllBombNodes();
        document->setSuggestedObject(1, "Piece");
        SavedGameDocument::parse(document->toText());
    }
    // The journal keeps every log line; a long run must not grow without bound.
    platform::journal().clear();
    return 0;
}
