/*
 * Provides the empty-picture check for share backends and the backend that just records.
 * refuseEmpty returns true when the caller must stop, having already logged and journaled the
 * refusal, so an empty picture does not replace RecordedShare's last one.
 */
#include "platform/services/share_facility.h"

#include "platform/core/journal.h"
#include "platform/core/log.h"

namespace platform {

bool ShareFacility::refuseEmpty(const Raster& picture) {
    if (!picture.empty()) return false;
    logWarning("share: the picture is empty; nothing to share");
    journal().record("share", {{"what", "picture"}, {"refused", true}});
    return true;
}

void RecordedShare::sharePicture(const Raster& picture) {
    if (refuseEmpty(picture)) return;
    lastPicture_ = picture;
    journal().record("share",
                     {{"what", "picture"}, {"width", picture.width}, {"height", picture.height}});
}

void RecordedShare::shareText(const std::string& text) {
    lastText_ = text;
    journal().record("share", {{"what", "text"}, {"text", text}});
}

}  // namespace platform
