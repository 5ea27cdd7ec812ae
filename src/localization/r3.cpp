/*
 * Passes a fixed key to LumoLocalization on each call, so no result is kept between calls.
 */
#include "localization/r3.h"

#include "localization/lumo_localization.h"

namespace VantorEngine::Localization {

std::string R3::audios::Hello() {
    return LumoLocalization::GetAudio("Hello");
}
std::string R3::sprites::LocalizedSprite() {
    return LumoLocalization::GetSprite("LocalizedSprite");
}

}  // namespace VantorEngine::Localization
