#include "shell/extention_methods.h"

namespace Norvane::Kestrune {

// Screens have no transition component yet: every removal is immediate.
bool ExtentionMethods::OnWindowLoad(platform::Node&) {
    return false;
}
bool ExtentionMethods::OnWindowRemove(platform::Node&) {
    return false;
}

}  // namespace Norvane::Kestrune
