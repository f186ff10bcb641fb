// A running game (the main scene waiting on its start panel, so nothing
// walks) with small figures built in code beside the level: enemies, balls,
// barrels, bonus figures, walls and obstacles, far from the level's own
// enemies. Counts what the players would see and hear.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/game/stage.h"
#include "src/hud/points.h"
#include "src/player/player.h"
#include "src/targets/ball.h"
#include "src/targets/bomb.h"
#include "src/targets/bonus.h"
#include "src/targets/enemy.h"
#include "tests/support/game_fixture.h"

namespace popshot::testing {

class Playground {
public:
    Playground() : game_(GameFixture::Options{}) {
        game_.frames(2);
        game_.clearEvents();
        // One source without a clip is never busy, so every pop sound the
        // game asks for counts once.
        engine::GameObject& sound = scene().createGameObject("TestPopSound");
        controller().popSounds = {&sound.addComponent<engine::AudioSource>()};
    }

    GameFixture& game() { return game_; }
    engine::Scene& scene() { return game_.scene(); }
    Game& controller() { return *Game::instance; }
    Level& level() { return *controller().getCurrentLevel(); }
    engine::Transform& stage(size_t index = 0) { return level().stages[index]->transform(); }

    engine::MaterialPtr colour(const std::string& name) {
        for (auto& m : controller().ballMaterials)
            if (m->name == name) return m;
        auto custom = std::make_shared<engine::Material>();
        custom->name = name;
        return custom;
    }

    // A copy of the game's ball under `parent` (or at the root).
    Ball& ball(engine::Transform* parent, engine::Vec3 localPosition, const std::string& colourName, bool own = true,
               float scale = 1) {
        engine::GameObject& copy = scene().instantiate(level().player->ballPrefab->gameObject(), parent);
        copy.setActive(true);
        copy.transform().setLocalPosition(localPosition);
        copy.transform().setLocalScale({scale, scale, scale});
        Ball& b = *copy.getComponent<Ball>();
        b.setMaterial(colour(colourName));
        b.isOryginal = own;
        return b;
    }

    // A ball on its way: under the board, in front of `target` on the gun's side.
    Ball& flying(Ball& target, const std::string& colourName) {
        engine::Vec3 towardsGun = (gun() - target.transform().position()).normalized();
        Ball& b = ball(&controller().board->transform(), target.transform().position() + towardsGun * 1.5f, colourName,
                       false);
        b.isShooting = true;
        return b;
    }

    struct Figure {
        Enemy& enemy;
        engine::Transform& body;
    };
    // An enemy standing at `position` under a stage, with an empty body to
    // put balls in and an animation controller that keeps its triggers.
    Figure enemy(engine::Vec3 position, engine::Transform* parent = nullptr) {
        engine::GameObject& o = scene().createGameObject("TestEnemy", parent ? parent : &stage());
        o.transform().setPosition(position);
        o.transform().setEulerAngles({0, 180, 0});
        auto& animator = o.addComponent<engine::Animator>();
        Enemy& e = o.addComponent<Enemy>();
        e.animator = &animator;
        engine::GameObject& body = scene().createGameObject("Body", &o.transform());
        return {e, body.transform()};
    }

    Bonus& bonus(engine::Vec3 position, int multiplier, bool moving) {
        engine::GameObject& o = scene().createGameObject("TestBonus", &controller().board->transform());
        o.transform().setPosition(position);
        // Scene data is in place before the figure wakes, as when loaded.
        o.setActive(false);
        Bonus& b = o.addComponent<Bonus>();
        b.bonusMultiplier = multiplier;
        b.isMove = moving;
        b.moveLocalPosition = o.transform().localPosition() + engine::Vec3{4, 0, 0};
        o.setActive(true);
        return b;
    }

    // The face ball of an enemy gets the second material that shows the face.
    void giveFace(Enemy& e, Ball& face) {
        auto material = std::make_shared<engine::Material>();
        material->name = "Face";
        face.meshRenderer->sharedMaterials.push_back(material);
        e.face = &face;
    }

    engine::Vec3 gun() { return level().player->gun->position(); }

    // Pop sounds asked for so far.
    unsigned pops() { return controller().popSounds[0]->playCount(); }

    // Values of the points labels on display, as shown.
    std::vector<std::string> labels() {
        std::vector<std::string> out;
        for (Points* p : scene().findAll<Points>())
            if (p->labelText) out.push_back(p->labelText->text);
        return out;
    }

    // The points the labels on display show together: pops close together on
    // screen share a label ("+3" and "+1" show 4). -1 when a label does not
    // read "+" and a number.
    int labelledPoints() {
        int total = 0;
        for (const std::string& label : labels()) {
            if (label.size() < 2 || label[0] != '+' || label.find_first_not_of("0123456789", 1) != std::string::npos)
                return -1;
            total += std::stoi(label.substr(1));
        }
        return total;
    }

    std::string counter() { return controller().pointsValue->text; }

    std::vector<Event> popped() { return game_.eventsNamed("ball_popped"); }

    // Lets onStart run for the objects made since the last frame.
    void settle() { game_.frames(1); }

private:
    GameFixture game_;
};

inline engine::Collider& triggerOf(Ball& b) { return *b.getComponent<engine::SphereCollider>(); }

}  // namespace popshot::testing
