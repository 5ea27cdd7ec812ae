#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace platform {
class Node;
}

namespace Norvane::Kestrune {

// Small helpers the records screens share.

// The touch gate (0.5 s) and, when it lets the tap through, the click.
bool acceptRecordsTap();
// Closes the screen on top, as its close button and the back key do.
void closeTopScreen();
// "#RRGGBB[AA]" as a colour; white for anything else.
platform::Color colorOf(const std::string& hex);
// Sets the text of the Text on the node at `path` below `root`; nothing when there is none.
void setTextAt(platform::Node& root, const std::string& path, const std::string& text);
void setActiveAt(platform::Node& root, const std::string& path, bool active);
// The current language's text for a key, and with its {0}, {1}... filled.
std::string localized(const std::string& key);
std::string localizedWith(const std::string& key, const std::vector<std::string>& values);

// The day of a stored "YYYY-MM-DDTHH:MM:SS" date: "YYYY-MM-DD" (the form every language here
// reads); the text itself when it is shorter.
std::string dayOf(const std::string& isoDate);
// Seconds as "m:ss", or "h:mm:ss" from an hour on.
std::string clockText(double seconds);
// A figure with at most one decimal: "12", "12.5".
std::string figureText(double value);

}  // namespace Norvane::Kestrune
