#pragma once

#include <string>

namespace Norvane::Plus {

// Sends the label event `name` with `label` to the label analytics service (the local usage
// record): both go to the diagnostic log, each on its own line, and the event to the journal.
void sendLabelEvent(const std::string& name, const std::string& label);

}  // namespace Norvane::Plus
