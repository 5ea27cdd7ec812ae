#pragma once

#include <functional>
#include <string>

namespace platform {

class Node;

// A short message over every screen, as a desktop's own notices are: it fades in in the
// overlay lane (clear of the header), stays a few seconds and fades out. With an action it carries
// one button that runs it. The look is the template "Overlays/Toast" (a "Message" text, an "Action"
// button with a "Label"). A new toast replaces the one showing. Returns the toast's node, or
// nullptr (logged).
Node* showToast(const std::string& message, const std::string& actionLabel,
                std::function<void()> action);

// How long a toast stays fully shown.
inline constexpr float kToastHoldSec = 3.5f;

}  // namespace platform
