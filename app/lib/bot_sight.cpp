#include "app/lib/bot_sight.h"
#include <algorithm>
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/renderers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/elements.h"
#include "src/game/game.h"
#include "src/hud/waves_progress_bar.h"
#include "src/player/player.h"
#include "src/targets/ball.h"
#include "src/targets/group_search.h"

namespace popshot::app {

using engine::Vec2;
using engine::Vec3;

namespace {
// How far a person looks for balls: the fog hides the field beyond.
constexpr float SIGHT = 260;
// A HUD element at least this share of the screen is a backdrop (the input
// surface, an overlay), not something drawn over a part of the view.
constexpr float BACKDROP_SHARE = 0.9f;

float radiusOf(const Ball& ball) { return 0.5f * ball.transform().lossyScale().x; }

// The physics world answers nearest first: the order the eye meets them.
std::vector<engine::RaycastHit> hitsAlong(const engine::Ray& ray, float length) {
    return engine::Physics::raycastAll(ray, length);
}

// A collider the eye stops at: a ball's, or one whose object is drawn.
// Triggers of figures and of the player carry no mesh and hide nothing.
bool hidesWhatIsBehind(const engine::GameObject& o) {
    if (o.getComponentInParent<Ball>()) return true;
    auto* mesh = o.getComponent<engine::MeshRenderer>();
    return mesh && mesh->enabled();
}

// Whether the line from `eye` to `point` on `target` reaches it before
// anything drawn.
bool clearLine(Vec3 eye, Vec3 point, const Ball& target) {
    Vec3 d = point - eye;
    float length = d.length();
    if (length <= 0) return true;
    for (const engine::RaycastHit& hit : hitsAlong({eye, d}, length)) {
        engine::GameObject& o = hit.collider->gameObject();
        if (o.getComponentInParent<Ball>() == &target) return true;
        if (hidesWhatIsBehind(o)) return false;
    }
    return true;
}

// The centre in sight, or at least half of four points around it on the
// face turned to the camera.
bool inSight(const engine::Camera& camera, const Ball& ball) {
    const engine::Transform& eye = camera.transform();
    Vec3 centre = ball.transform().position();
    if (clearLine(eye.position(), centre, ball)) return true;
    float r = 0.6f * radiusOf(ball);
    int clear = 0;
    for (Vec3 offset : {eye.right() * r, eye.right() * -r, eye.up() * r, eye.up() * -r})
        clear += clearLine(eye.position(), centre + offset, ball);
    return clear >= 2;
}

bool underHud(Vec2 p, const std::vector<engine::Rect>& hud) {
    return std::any_of(hud.begin(), hud.end(), [&](const engine::Rect& r) { return r.contains(p.x, p.y); });
}
}  // namespace

std::vector<engine::Rect> hudRects() {
    std::vector<engine::Rect> out;
    Game* game = Game::instance.get();
    engine::GameObject* anchor = game && game->pauseButton ? game->pauseButton.get() : nullptr;
    if (!anchor && game && game->wavesProgressBar) anchor = &game->wavesProgressBar->gameObject();
    auto* canvas = anchor ? anchor->getComponentInParent<engine::Canvas>(true) : nullptr;
    if (!canvas) return out;
    const float screenArea = static_cast<float>(engine::Screen::width()) * static_cast<float>(engine::Screen::height());
    for (engine::RectTransform* rt : canvas->gameObject().getComponentsInChildren<engine::RectTransform>()) {
        auto* image = rt->getComponent<engine::Image>();
        auto* text = rt->getComponent<engine::Text>();
        bool drawn = (image && image->color.a > 0) || (text && !text->text.empty() && text->color.a > 0);
        if (!drawn) continue;
        engine::Rect r = canvas->canvasToScreen(rt->rect);
        if (r.width * r.height >= BACKDROP_SHARE * screenArea) continue;
        out.push_back(r);
    }
    return out;
}

bool isTargetBall(const Ball& ball) {
    if (ball.isShooting || ball.isExploding || ball.getIsExploded()) return false;
    if (ball.getComponentInParent<Player>()) return false;
    Game* game = Game::instance.get();
    if (!game) return false;
    std::string name = ball.materialName();
    return std::any_of(game->ballMaterials.begin(), game->ballMaterials.end(),
                       [&](const engine::MaterialPtr& m) { return m && sameColourName(name, m->name); });
}

std::vector<SeenBall> seenBalls(const engine::Camera& camera, const std::vector<engine::Rect>& hud) {
    std::vector<SeenBall> out;
    Game* game = Game::instance.get();
    if (!game || !game->board) return out;
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    Vec3 eye = camera.transform().position();
    Vec3 right = camera.transform().right();
    for (Ball* b : game->board->gameObject().getComponentsInChildren<Ball>()) {
        if (!isTargetBall(*b)) continue;
        Vec3 p = b->transform().position();
        if (engine::distance(eye, p) > SIGHT) continue;
        Vec3 s = camera.worldToScreenPoint(p);
        if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > w || s.y > h) continue;
        Vec2 screen{s.x, s.y};
        if (underHud(screen, hud) || !inSight(camera, *b)) continue;
        Vec3 edge = camera.worldToScreenPoint(p + right * radiusOf(*b));
        out.push_back({b, screen, (Vec2{edge.x, edge.y} - screen).length()});
    }
    return out;
}

Ball* ballUnderFinger(const engine::Camera& camera, Vec2 screen) {
    for (const engine::RaycastHit& hit : hitsAlong(camera.screenPointToRay(screen), SIGHT)) {
        engine::GameObject& o = hit.collider->gameObject();
        if (Ball* b = o.getComponentInParent<Ball>()) {
            if (b->getComponentInParent<Player>() || b->isShooting) continue;
            return isTargetBall(*b) ? b : nullptr;
        }
        if (hidesWhatIsBehind(o)) return nullptr;
    }
    return nullptr;
}

}  // namespace popshot::app
