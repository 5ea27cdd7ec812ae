/*
 * Records a label event locally: two log lines, then one journal record of kind "label" holding
 * both texts.
 */
#include "services/label_event.h"

#include "platform/core/journal.h"
#include "platform/core/log.h"

namespace Norvane::Plus {

void sendLabelEvent(const std::string& name, const std::string& label) {
    platform::logInfo(name);
    platform::logInfo(label);
    platform::journal().record("label", {{"event", name}, {"label", label}});
}

}  // namespace Norvane::Plus
