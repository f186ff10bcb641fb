/*
 * Ties the names used in scene data to component types, and the names of button handlers to panel
 * methods. Some types come with a check that inspects the loaded content and reports errors
 * against the field at fault, so a level that could not be played to its end is noticed before it
 * starts. registerContentTypes is the entry that pulls everything together: engine types first,
 * then the demolition components, the game's own types and the buttons. It has to run before scene
 * data that uses these names is read.
 */
#include "src/game/registration.h"
#include "engine/core/game_object.h"
#include "engine/serial/component_registry.h"
#include "engine/serial/engine_assets.h"
#include "engine/serial/engine_components.h"
#include "engine/serial/validation_context.h"
#include "engine/ui/button_handlers.h"
#include "platform/demolition/fragment_explosion.h"
#include "platform/demolition/mesh_demolition.h"
#include "src/ads/ads_manager.h"
#include "src/effects/bounce_animation.h"
#include "src/effects/camera_shake.h"
#include "src/effects/fps.h"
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

namespace {

using engine::serial::ValidationContext;

// Objects with a T that will be active under `object` once the level is live
// (content is checked before anything is activated, so the active flags of
// the objects themselves are what counts).
template <class T>
int liveUnder(const engine::GameObject& object) {
    // An inactive object hides everything below it, so the whole branch counts as 0 even if its
    // children are marked active.
    if (!object.activeSelf()) return 0;
    // Counts objects, not components: an object with two T components still adds 1.
    int n = object.getComponent<T>() ? 1 : 0;
    for (engine::Transform* child : object.transform().children()) n += liveUnder<T>(child->gameObject());
    return n;
}

// Without a level there is nothing to play, and the game would wait forever.
void checkGame(const Game& game, ValidationContext& v) {
    // An empty list and an empty slot are reported separately, the latter with its index, so that
    // every missing level is named in one pass.
    if (game.levels.empty()) v.fieldError("levels", "the game needs at least one level");
    for (size_t i = 0; i < game.levels.size(); ++i)
        if (!game.levels[i]) v.elementError("levels", i, "a level is needed here, found null");
}

// The player walks the route of the PathFollower on its object, from its
// first waypoint on; with no route it never reaches a wave or the end.
void checkPlayer(const Player& player, ValidationContext& v) {
    // Looks only at the player's own object, not at its children. Whether the route itself is
    // usable is checked by checkPathFollower.
    if (!player.getComponent<PathFollower>()) v.error("a player needs a PathFollower on its object to walk its route");
}

// Checks in two parts: the speed rule holds for every follower, while the route rules apply only
// where a Player sits on the same object.
void checkPathFollower(const PathFollower& follower, ValidationContext& v) {
    if (follower.forwardSpeed < 0) v.fieldError("forwardSpeed", "must not be negative");
    // Other followers, such as those of enemies, may go without a path and pass here.
    if (!follower.getComponent<Player>()) return;
    const Path* path = follower.path.get();
    // Only waypoints that will be live count: a path with three waypoints, one of them inactive,
    // has 2 and passes, while with two inactive it has 1 and is refused. An inactive Path object
    // gives 0.
    int waypoints = path ? liveUnder<PathElement>(path->gameObject()) : 0;
    if (!path)
        v.fieldError("path", "the player needs a route: a Path with at least 2 waypoints");
    else if (waypoints < 2)
        v.fieldError(
            "path", "the player's route needs at least 2 waypoints (PathElements), found " + std::to_string(waypoints));
}

}  // namespace

// The strings are the names scene data uses, so changing one breaks the content that mentions it.
// They leave out the namespace: orrery::Timer is known simply as Timer.
void registerGameComponents(engine::serial::ComponentRegistry& r) {
    r.add<Game>("Game", checkGame);
    r.add<Level>("Level", [](const Level& level, engine::serial::ValidationContext& v) {
        if (!level.player) v.fieldError("player", "a level needs its player");
    });
    // A wave without enemies would never end, and the progress divides by
    // the number of a wave's enemies.
    r.add<Stage>("Stage", [](const Stage& stage, engine::serial::ValidationContext& v) {
        // A stage that is switched off is let through without enemies. For an active one, an enemy
        // under an inactive parent does not count, as liveUnder stops at that parent.
        if (stage.gameObject().activeSelf() && liveUnder<Enemy>(stage.gameObject()) == 0)
            v.error("a wave (Stage) needs at least one active Enemy under it");
    });
    r.add<StageFinish>("StageFinish");
    r.add<PathElement>("PathElement");
    r.add<Path>("Path");
    r.add<PathFollower>("PathFollower", checkPathFollower);
    // A duration of exactly 0 is refused as well as a negative one.
    r.add<MotionTween>("MotionTween", [](const MotionTween& m, engine::serial::ValidationContext& v) {
        if (m.duration <= 0) v.fieldError("duration", "must be above 0");
    });
    r.add<AnimationScript>("AnimationScript");
    r.add<Player>("Player", checkPlayer);
    r.add<DragArea>("DragArea");
    r.add<RaycastMask>("RaycastMask");
    r.add<Ball>("Ball");
    r.add<Enemy>("Enemy");
    r.add<Bomb>("Bomb");
    r.add<Bonus>("Bonus");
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
    r.add<orrery::Timer>("Timer");
    r.add<orrery::FixedTimer>("FixedTimer");
    r.add<orrery::Tweener>("Tweener");
    r.add<orrery::SpriteAnimation>("SpriteAnimation");
}

namespace {
// Every button press is heard.
template <class Panel, void (Panel::*click)()>
void addButtonHandler(const char* type, const char* name) {
    // The method is a template argument, so the lambda captures nothing and each button gets a
    // function of its own. The cast is not checked at run time: the type name given here must
    // belong to Panel, or the call would run on an object of another class. The sound is started
    // before the handler, which may hide the panel or start a level.
    engine::ButtonHandlers::add(type, name, [](engine::Component& c) {
        if (Game::instance) Game::instance->playSound(Game::instance->clickSound);
        (static_cast<Panel&>(c).*click)();
    });
}
}  // namespace

// Each line names the panel three times, as template argument, method owner and string, and all
// three must agree because addButtonHandler casts without a check. The second string is what a
// button in the scene data refers to.
void registerButtonHandlers() {
    addButtonHandler<PlayPanel, &PlayPanel::onPlayButtonClick>("PlayPanel", "onPlayButtonClick");
    addButtonHandler<SuccessPanel, &SuccessPanel::onPlayButtonClick>("SuccessPanel", "onPlayButtonClick");
    // The two restart buttons take different ways: this panel calls startLevel directly, since the
    // loss is already reported, whereas the pause panel goes through restartLevel, which reports
    // the abandoned level first.
    addButtonHandler<GameOverPanel, &GameOverPanel::onRestartButtonClick>("GameOverPanel", "onRestartButtonClick");
    addButtonHandler<PausePanel, &PausePanel::onPauseButtonClick>("PausePanel", "onPauseButtonClick");
    addButtonHandler<PausePanel, &PausePanel::onResumeButtonClick>("PausePanel", "onResumeButtonClick");
    addButtonHandler<PausePanel, &PausePanel::onRestartButtonClick>("PausePanel", "onRestartButtonClick");
    addButtonHandler<PausePanel, &PausePanel::onSoundButtonClick>("PausePanel", "onSoundButtonClick");
    addButtonHandler<PausePanel, &PausePanel::onVibrationButtonClick>("PausePanel", "onVibrationButtonClick");
    addButtonHandler<PausePanel, &PausePanel::onSymbolsButtonClick>("PausePanel", "onSymbolsButtonClick");
}

// Fills both registries passed in and also the handler table of engine::ButtonHandlers, which is
// reached through static calls and so is not a parameter.
void registerContentTypes(engine::serial::ComponentRegistry& components, engine::serial::AssetLoaders& assets) {
    engine::serial::registerEngineComponents(components);
    engine::serial::registerEngineAssetLoaders(assets);
    components.add<platform::MeshDemolition>("MeshDemolition");
    components.add<platform::FragmentExplosion>("FragmentExplosion");
    registerGameComponents(components);
    registerButtonHandlers();
}

}  // namespace popshot
