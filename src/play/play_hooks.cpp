/*
 * Hands the component registry the component types of the play screen, its board and its saved
 * game in a single call. Each type is added by its class alone, so a new play component needs both
 * its include and its own line here.
 */
#include "play/play_hooks.h"

#include "platform/particles/particle_system.h"
#include "platform/templates/component_registry.h"
#include "play/block.h"
#include "play/block_manager.h"
#include "play/block_tray_manager.h"
#include "play/classic_help_gameplay.h"
#include "play/coach_hint.h"
#include "play/extra_manager.h"
#include "play/fair_deal_switch.h"
#include "play/game_block_colors.h"
#include "play/game_over.h"
#include "play/game_play.h"
#include "play/landscape_layout.h"
#include "play/particle_manager.h"
#include "play/play_feedback.h"
#include "play/recover.h"
#include "play/time_bar.h"
#include "save/game_data_manager.h"

namespace Norvane::Kestrune {

void registerPlayComponents(platform::ComponentRegistry& r) {
    r.add<GamePlay>();
    r.add<GameOver>();
    r.add<PlayFeedback>();
    r.add<ClassicHelp_Gameplay>();
    r.add<BlockManager>();
    r.add<BlockTrayManager>();
    r.add<Block>();
    r.add<GameBlockColors>();
    r.add<Recover>();
    r.add<ParticleManager>();
    r.add<ParticleAutoDestruction>();
    r.add<DestroyBlock>();
    // The one platform type in the list: ParticleAutoDestruction holds handles to a burst's
    // particle systems, so the two belong together.
    r.add<platform::ParticleSystem>();
    r.add<GameDataManager>();
    r.add<TimeBar>();
    r.add<ExtraManager>();
    r.add<CoachHint>();
    r.add<FairDealSwitch>();
    r.add<LandscapeLayout>();
}

}  // namespace Norvane::Kestrune
