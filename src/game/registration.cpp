/*
 * Ties the names used in scene data to C++ code: component names to types, some with a check of
 * their content, and button handler names to panel methods. registerContentTypes does the whole
 * job, taking the engine's own types and loaders first, then the demolition components, then the
 * game's types and handlers. Components and loaders go into the objects the caller passes in,
 * whereas button handlers are added through a static function and belong to no registry.
 */
#include "src/game/registration.h"
#include "engine/core/game_object.h"
#include "engine/serial/component_registry.h"
#include "engine/serial/engine_assets.h"
#include "engine/serial/engine_components.h"
#include "engine/serial/validation_context.h"
#include "engine/ui/button_handlers.h"
#include "services/demolition/fragment_explosion.h"
#include "services/demolition/mesh_demolition.h"
#include "src/ads/ads_manager.h"
#include "src/effects/bounce_animation.h"
#include "src/effects/camera_shake.h"
#include "src/effects/fps.h"
#include "src/game/content_rules.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/game/stage.h"
#include "src/game/stage_finish.h"
#include "src/hud/game_over_panel.h"
#include "src/hud/pause_panel.h"
#include "src/hud/play_panel.h"
#include "src/hud/points_pool.h"
#include "src/hud/success_panel.h"
#include "src/hud/waves_progress_bar.h"
#include "src/paths/animation_script.h"
#include "src/paths/motion_tween.h"
#include "src/paths/path_follower.h"
#include "src/player/drag_area.h"
#include "src/player/player.h"
#include "src/player/raycast_mask.h"
#include "src/targets/ball.h"
#include "src/targets/bomb.h"
#include "src/targets/bonus.h"
#include "src/targets/demolishable_obstacle.h"
#include "src/targets/enemy.h"
#include "src/targets/wall.h"
#include "src/timing/fixed_timer.h"
#include "src/timing/sprite_animation.h"
#include "src/timing/timer.h"
#include "src/timing/tweener.h"

namespace popshot {

// The strings are what scene data refers to, so they must stay as they are when a class is
// renamed. The optional second argument is the check for that type's content; a type without one
// is registered with no check from the game.
void registerGameComponents(engine::serial::ComponentRegistry& r) {
    r.add<Game>("Game", checkGame);
    r.add<Level>("Level", checkLevel);
    r.add<Stage>("Stage", checkStage);
    r.add<StageFinish>("StageFinish");
    r.add<PathElement>("PathElement");
    r.add<Path>("Path", checkPath);
    r.add<PathFollower>("PathFollower", checkPathFollower);
    r.add<MotionTween>("MotionTween", checkMotionTween);
    r.add<AnimationScript>("AnimationScript");
    r.add<Player>("Player", checkPlayer);
    r.add<DragArea>("DragArea");
    r.add<RaycastMask>("RaycastMask");
    r.add<Ball>("Ball");
    r.add<Enemy>("Enemy", checkEnemy);
    r.add<Bomb>("Bomb", checkBomb);
    r.add<Bonus>("Bonus", checkBonus);
    r.add<DemolishableObstacle>("DemolishableObstacle");
    r.add<Wall>("Wall");
    r.add<PlayPanel>("PlayPanel");
    r.add<SuccessPanel>("SuccessPanel");
    r.add<GameOverPanel>("GameOverPanel");
    r.add<PausePanel>("PausePanel");
    r.add<WavesProgressBar>("WavesProgressBar");
    r.add<Points>("Points");
    r.add<PointsPool>("PointsPool");
    r.add<CameraShake>("CameraShake");
    r.add<BounceAnimation>("BounceAnimation");
    r.add<FPS>("FPS");
    r.add<AdsManager>("AdsManager");
    // The orrery types are registered without their namespace, so a game component may not take
    // one of these four names.
    r.add<orrery::Timer>("Timer");
    r.add<orrery::FixedTimer>("FixedTimer");
    r.add<orrery::Tweener>("Tweener");
    r.add<orrery::SpriteAnimation>("SpriteAnimation");
}

namespace {
// Every button press is heard.
template <class Panel, void (Panel::*click)()>
void addButtonHandler(const char* type, const char* name) {
    // The method is a template argument, so the lambda captures nothing and each panel method gets
    // a handler of its own. The static_cast is unchecked: `type` must name the same class as
    // Panel, or the handler would run on an object of another type.
    engine::ButtonHandlers::add(type, name, [](engine::Component& c) {
        // The click starts before the panel's method runs, so it does not depend on what that
        // method does to the panel or the level.
        if (Game::instance) Game::instance->playSound(Game::instance->clickSound);
        (static_cast<Panel&>(c).*click)();
    });
}
}  // namespace

// The compiler checks the method pointer but not the two strings beside it. When a handler is
// added or renamed, the strings have to be kept in step with the scene data by hand.
void registerButtonHandlers() {
    addButtonHandler<PlayPanel, &PlayPanel::onPlayButtonClick>("PlayPanel", "onPlayButtonClick");
    addButtonHandler<SuccessPanel, &SuccessPanel::onPlayButtonClick>("SuccessPanel", "onPlayButtonClick");
    addButtonHandler<GameOverPanel, &GameOverPanel::onRestartButtonClick>("GameOverPanel", "onRestartButtonClick");
    addButtonHandler<PausePanel, &PausePanel::onPauseButtonClick>("PausePanel", "onPauseButtonClick");
    addButtonHandler<PausePanel, &PausePanel::onResumeButtonClick>("PausePanel", "onResumeButtonClick");
    addButtonHandler<PausePanel, &PausePanel::onRestartButtonClick>("PausePanel", "onRestartButtonClick");
    addButtonHandler<PausePanel, &PausePanel::onSoundButtonClick>("PausePanel", "onSoundButtonClick");
    addButtonHandler<PausePanel, &PausePanel::onVibrationButtonClick>("PausePanel", "onVibrationButtonClick");
    addButtonHandler<PausePanel, &PausePanel::onSymbolsButtonClick>("PausePanel", "onSymbolsButtonClick");
}

// Use this where all of the content has to be understood. registerGameComponents alone leaves out
// the engine's components and asset loaders, the demolition types and the button handlers.
void registerContentTypes(engine::serial::ComponentRegistry& components, engine::serial::AssetLoaders& assets) {
    engine::serial::registerEngineComponents(components);
    engine::serial::registerEngineAssetLoaders(assets);
    // Both demolition components share one check. They are registered here because they come from
    // the services, not from the game's own types.
    components.add<services::MeshDemolition>("MeshDemolition", checkBreakable);
    components.add<services::FragmentExplosion>("FragmentExplosion", checkBreakable);
    registerGameComponents(components);
    registerButtonHandlers();
}

}  // namespace popshot
