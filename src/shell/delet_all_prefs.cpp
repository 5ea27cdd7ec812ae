/*
 * Wipes the preference store in a single deleteAll call, without asking first.
 */
#include "shell/delet_all_prefs.h"

#include "platform/core/prefs_store.h"
#include "platform/engine.h"

namespace Norvane::Kestrune {

void DeletAllPrefs::start() {
    platform::Engine::get().prefs().deleteAll();
}

}  // namespace Norvane::Kestrune
