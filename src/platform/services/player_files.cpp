/*
 * Keeps one process-wide PlayerFiles, whose functions start out empty.
 */
#include "platform/services/player_files.h"

namespace platform {

PlayerFiles& playerFiles() {
    static PlayerFiles files;
    return files;
}

}  // namespace platform
