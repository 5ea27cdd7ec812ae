#include "play/game_play.h"

namespace Norvane::Kestrune {

GameMode GamePlay::GamePlayMode = GameMode::classic;

}  // namespace Norvane::Kestrune
