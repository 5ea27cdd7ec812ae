#pragma once

#include <string>

#include "platform/app/options.h"

namespace Norvane::Kestrune {

// A deal asked for on the command line or in the address: the start opens it instead of the
// stored game. False, with the reason, for a code that does not read.
bool startWithDeal(const std::string& code, std::string& why);

// Hands the start's deal, if any, to the play screen's next game; called by the boot.
void takeStartDeal();

// --export FILE / --import FILE: the player's data to or from a file, on the prefs of this
// run, without opening the game. The exit status.
int transferPlayerData(const platform::Options& options);

}  // namespace Norvane::Kestrune
