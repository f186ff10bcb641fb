#include "app/lib/bot_sight.h"
#include <algorithm>
#include <cmath>
#include "engine/core/enabled_components.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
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
constexpr float PERSON_SIGHT = 260;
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

// Drawn boxes that nothing collides with (the ground, the road, parts of
// the gun): the physics world does not know them, yet they hide what lies
// behind them.
std::vector<const engine::Transform*> drawnBoxes() {
    std::vector<const engine::Transform*> out;
    for (engine::MeshRenderer* r : engine::EnabledComponents<engine::MeshRenderer>::all()) {
        if (r->mesh != engine::MeshShape::Box || !r->gameObject().activeInHierarchy()) continue;
        if (r->gameObject().getComponent<engine::Collider>()) continue;
        out.push_back(&r->transform());
    }
    return out;
}

// Whether the segment from `a` to `b` passes through the unit box of `box`
// (slabs in the box's own frame).
bool crosses(const engine::Transform& box, Vec3 a, Vec3 b) {
    Vec3 la = box.inverseTransformPoint(a), lb = box.inverseTransformPoint(b);
    float from = 0, to = 1;
    for (int axis = 0; axis < 3; ++axis) {
        float p = la[axis], d = lb[axis] - la[axis];
        if (std::fabs(d) < 1e-9f) {
            if (p < -0.5f || p > 0.5f) return false;
            continue;
        }
        float t0 = (-0.5f - p) / d, t1 = (0.5f - p) / d;
        if (t0 > t1) std::swap(t0, t1);
        from = std::max(from, t0);
        to = std::min(to, t1);
        if (from > to) return false;
    }
    return true;
}

// Whether the line from `eye` to `point` on `target` reaches it before
// anything drawn.
bool clearLine(Vec3 eye, Vec3 point, const Ball& target, const std::vector<const engine::Transform*>& boxes) {
    Vec3 d = point - eye;
    float length = d.length();
    if (length <= 0) return true;
    for (const engine::Transform* box : boxes)
        if (crosses(*box, eye, point)) return false;
    for (const engine::RaycastHit& hit : hitsAlong({eye, d}, length)) {
        engine::GameObject& o = hit.collider->gameObject();
        if (o.getComponentInParent<Ball>() == &target) return true;
        if (hidesWhatIsBehind(o)) return false;
    }
    return true;
}

// The centre in sight, or at least half of four points around it on the
// face turned to the camera.
bool inSight(const engine::Camera& camera, const Ball& ball, const std::vector<const engine::Transform*>& boxes) {
    const engine::Transform& eye = camera.transform();
    Vec3 centre = ball.transform().position();
    if (clearLine(eye.position(), centre, ball, boxes)) return true;
    float r = 0.6f * radiusOf(ball);
    int clear = 0;
    for (Vec3 offset : {eye.right() * r, eye.right() * -r, eye.up() * r, eye.up() * -r})
        clear += clearLine(eye.position(), centre + offset, ball, boxes);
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
    std::vector<const engine::Transform*> boxes = drawnBoxes();
    for (Ball* b : game->board->gameObject().getComponentsInChildren<Ball>()) {
        if (!isTargetBall(*b)) continue;
        Vec3 p = b->transform().position();
        if (engine::distance(eye, p) > PERSON_SIGHT) continue;
        Vec3 s = camera.worldToScreenPoint(p);
        if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > w || s.y > h) continue;
        Vec2 screen{s.x, s.y};
        if (underHud(screen, hud) || !inSight(camera, *b, boxes)) continue;
        Vec3 edge = camera.worldToScreenPoint(p + right * radiusOf(*b));
        out.push_back({b, screen, (Vec2{edge.x, edge.y} - screen).length()});
    }
    return out;
}

Ball* ballUnderFinger(const engine::Camera& camera, Vec2 screen) {
    engine::Ray ray = camera.screenPointToRay(screen);
    std::vector<const engine::Transform*> boxes = drawnBoxes();
    for (const engine::RaycastHit& hit : hitsAlong(ray, PERSON_SIGHT)) {
        engine::GameObject& o = hit.collider->gameObject();
        if (Ball* b = o.getComponentInParent<Ball>()) {
            if (b->getComponentInParent<Player>() || b->isShooting) continue;
            bool hidden = std::any_of(boxes.begin(), boxes.end(), [&](const engine::Transform* box) {
                return crosses(*box, ray.origin, hit.point);
            });
            return isTargetBall(*b) && !hidden ? b : nullptr;
        }
        if (hidesWhatIsBehind(o)) return nullptr;
    }
    return nullptr;
}

}  // namespace popshot::app
