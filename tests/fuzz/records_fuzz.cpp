// Fuzz target for the readers of outside data in the records: the three stored prefs texts (as
// a damaged or hand-edited prefs file would hold them) and a package's copyright file. Any
// bytes go through reading, a write and a read of what was written, which must read back whole.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "records/licence_notes.h"
#include "records/record_book.h"

using namespace Norvane::Kestrune;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    packageLicence(text);
    packageLicence(text, "fonts/*");
    // The input split in three at its first two NUL bytes: games, totals, achievements.
    StoredRecords stored;
    std::string* parts[] = {&stored.games, &stored.totals, &stored.achievements};
    size_t part = 0;
    for (char c : text) {
        if (c == '\0' && part < 2) {
            ++part;
            continue;
        }
        *parts[part] += c;
    }
    std::vector<std::string> problems;
    RecordBook book = RecordBook::read(stored, problems);
    FinishedGame g;
    g.date = "2026-12-24T10:00:00";
    book.add(g);
    // What the game writes reads back without a problem and writes the same again.
    const StoredRecords written = book.write();
    std::vector<std::string> again;
    const StoredRecords rewritten = RecordBook::read(written, again).write();
    if (!again.empty() || rewritten.games != written.games || rewritten.totals != written.totals ||
        rewritten.achievements != written.achievements)
        std::abort();
    return 0;
}
