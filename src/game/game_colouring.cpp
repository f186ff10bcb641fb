// The controller's colour cycle, the colouring of a new level and the shared
// effects of a destroyed ball: explosion pools, points, pop sounds.
#include <string>
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/renderers.h"
#include "src/game/board_contents.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/game/stage.h"
#include "src/game/stage_base.h"
#include "src/hud/points_pool.h"
#include "src/player/player.h"
#include "src/targets/ball.h"
#include "src/targets/bomb.h"
#include "src/targets/bonus.h"
#include "src/targets/enemy.h"

namespace popshot {

namespace {

// Gives an empty string when the ball has no renderer or the renderer no material, so callers can
// compare or append the result without a check.
std::string materialName(const Ball& ball) {
    auto* r = ball.meshRenderer.get();
    auto m = r ? r->sharedMaterial() : nullptr;
    return m ? m->name : std::string();
}

// `m` may be null when the palette is empty and is passed on as it is; a ball without a renderer
// is left alone.
void assign(Ball& ball, const engine::MaterialPtr& m) {
    if (auto* r = ball.meshRenderer.get()) r->setSharedMaterial(m);
}

// Names a ball Ball_<owner>_<i>_<colour>, the name made in `buffer`, which
// is reused from ball to ball.
void nameBall(Ball& ball, std::string& buffer, const std::string& owner, int i, const std::string& colour) {
    // assign() overwrites the previous ball's name, so nothing of it remains. Owner "Robot", index
    // 3 and colour "Red" give Ball_Robot_3_Red.
    buffer.assign("Ball_").append(owner).append("_").append(std::to_string(i)).append("_").append(colour);
    ball.gameObject().setName(buffer);
}

// The three colouring rules of a figure. `own` marks every ball as an own
// ball; `monoIndexZero` names every ball of a mono-colour figure with index 0.
struct FigureColouring {
    // isMonoColor is tested first and wins when both flags are set; with neither set the balls are
    // coloured in groups.
    bool isMonoColor, isCustomColor;
    // How many balls in a row share a colour. A value of 1 or less changes the colour after each
    // ball.
    int colorsInGroup;
    bool own;
    bool renameMono;
};

void colourFigure(Game& game, engine::GameObject& figure, const FigureColouring& rule) {
    auto balls = figure.getComponentsInChildren<Ball>(true);
    const std::string& owner = figure.name();
    std::string name;
    if (rule.isMonoColor) {
        // One draw serves the whole figure, so the colour cycle moves on by one however many balls
        // there are.
        engine::MaterialPtr m = game.getRandomMaterial();
        for (Ball* b : balls) {
            if (rule.renameMono) nameBall(*b, name, owner, 0, m ? m->name : "");
            assign(*b, m);
            if (rule.own) b->isOryginal = true;
        }
    } else if (rule.isCustomColor) {
        // Custom figures keep the materials they came with: only the names are rebuilt, and no
        // colour is drawn from the cycle.
        int i = 0;
        for (Ball* b : balls) {
            nameBall(*b, name, owner, i++, materialName(*b));
            if (rule.own) b->isOryginal = true;
        }
    } else {
        // With colorsInGroup 3, seven balls get the first colour for balls 0 to 2, the second for
        // 3 to 5 and the third for 6. The draw follows the last ball of a full group even if no
        // ball is left, so six balls also move the cycle on by three.
        engine::MaterialPtr m = game.getRandomMaterial();
        int count = 0, i = 0;
        for (Ball* b : balls) {
            nameBall(*b, name, owner, i++, m ? m->name : "");
            assign(*b, m);
            if (rule.own) b->isOryginal = true;
            if (++count >= rule.colorsInGroup) {
                m = game.getRandomMaterial();
                count = 0;
            }
        }
    }
}

}  // namespace

// Not random: it deals the materials in list order and starts over at the end. With four materials
// the index runs 0, 1, 2, 3, and the next call turns 4 back into 0 before reading. An empty
// palette gives null, which the colouring code accepts.
engine::MaterialPtr Game::getRandomMaterial() {
    if (ballMaterials.empty()) return nullptr;
    if (pseudoRandomIndex >= static_cast<int>(ballMaterials.size())) pseudoRandomIndex = 0;
    engine::MaterialPtr m = ballMaterials[static_cast<size_t>(pseudoRandomIndex)];
    pseudoRandomIndex += 1;
    return m;
}

// The player's balls, bombs, bonuses and enemies draw from the same cycle in this order, so moving
// a block or adding a draw shifts the colours of whatever comes after it.
void Game::colourLevel(std::optional<BoardContents>& contents, const engine::GameObject* leaving) {
    Level* l = level.get();
    if (!l) return;
    if (Player* player = l->player.get()) {
        int i = 0;
        for (Ball* b : player->gameObject().getComponentsInChildren<Ball>(true)) {
            engine::MaterialPtr m = getRandomMaterial();
            b->gameObject().setName("Ball_slingshoot_" + std::to_string(i++) + "_" + (m ? m->name : ""));
            assign(*b, m);
        }
    }
    engine::GameObject* boardObject = board ? &board->gameObject() : nullptr;
    if (boardObject) {
        for (Bomb* bomb : currentBoardContents(contents, *boardObject, leaving).bombs)
            colourFigure(*this, bomb->gameObject(),
                         {bomb->isMonoColor, bomb->isCustomColor, bomb->colorsInGroup, false, false});
        for (Bonus* bonus : currentBoardContents(contents, *boardObject, leaving).bonuses)
            colourFigure(*this, bonus->gameObject(),
                         {bonus->isMonoColor, bonus->isCustomColor, bonus->colorsInGroup, true, false});
    }
    for (auto& stageRef : l->stages) {
        Stage* stage = stageRef.get();
        if (!stage) continue;
        // This is the list each stage collected when it awoke, so the stages must be awake by now.
        // stageEnemies will not do here, as Level::onStageStart refills it only when a wave
        // begins.
        for (const auto& enemyRef : stage->getEnemies()) {
            Enemy* enemy = enemyRef.get();
            if (!enemy) continue;
            colourFigure(*this, enemy->gameObject(),
                         {enemy->isMonoColor, enemy->isCustomColor, enemy->colorsInGroup, true, true});
        }
    }
}

namespace {
// For the game as it plays and as validation sees it.
template <class G>
auto paletteParticlesOf(G& game, const std::string& colour) -> decltype(&game.blueExplodeParticles) {
    // The names must match exactly, case included. The return type follows the constness of G, so
    // one table serves both the const lookup and the pool that getExplodeParticles extends.
    return colour == "Blue"     ? &game.blueExplodeParticles
           : colour == "Green"  ? &game.greenExplodeParticles
           : colour == "Red"    ? &game.redExplodeParticles
           : colour == "Yellow" ? &game.yellowExplodeParticles
                                : nullptr;
}
}  // namespace

const std::vector<engine::Ref<engine::ParticleSystem>>* Game::paletteParticles(const std::string& colour) const {
    return paletteParticlesOf(*this, colour);
}

// Hands out the first idle effect of the ball's colour and grows the pool when all are busy. The
// effect is not started here: until the caller plays it, it still counts as idle and the next call
// can return it again.
engine::ParticleSystem* Game::getExplodeParticles(Ball& ball) {
    // A ball of no palette colour (a grey one) bursts in yellow.
    auto* own = paletteParticlesOf(*this, materialName(ball));
    auto& pool = own ? *own : yellowExplodeParticles;
    for (auto& p : pool)
        if (p && !p->isPlaying()) return p.get();
    // The first entry is the template for copies, so without it there is nothing to hand out and
    // the caller gets null.
    if (pool.empty() || !pool.front()) return nullptr;
    engine::GameObject& copy = scene().instantiate(pool.front()->gameObject());
    auto* effect = copy.getComponent<engine::ParticleSystem>();
    // The copy stays in the pool for later bursts, so the pool grows only as far as the number of
    // effects playing at once demands.
    pool.emplace_back(effect);
    return effect;
}

// `value` goes only to the floating label; the counter rises by one per call, so "12" becomes "13"
// whatever the value.
void Game::showPoints(engine::Vec3 position, int value, engine::Vec3 pointsEulerAngles) {
    if (PointsPool::instance) PointsPool::instance->showPoints(position, value, pointsEulerAngles);
    if (engine::Text* counter = pointsValue.get()) counter->text = std::to_string(pointsShown() + 1);
}

// After the last wave getCurrentStage() answers with the finish stage, so its angles apply there;
// with no stage the label gets zero angles.
void Game::showStagePoints(engine::Vec3 position, int value) {
    StageBase* stage = level ? level->getCurrentStage() : nullptr;
    showPoints(position, value, stage ? stage->pointsEulerAngles : engine::Vec3{});
}

// The counter's text is itself the stored count. A missing counter, text that does not start with
// a number, or a number too large for long long reads as 0.
long long Game::pointsShown() const {
    const engine::Text* counter = pointsValue.get();
    if (!counter) return 0;
    try {
        return std::stoll(counter->text);
    } catch (const std::exception&) {
        return 0;
    }
}

void Game::playPopSound(engine::Vec3 position) {
    for (auto& ref : popSounds) {
        engine::AudioSource* source = ref.get();
        if (!source || source->isPlaying()) continue;
        source->play();
        source->transform().setPosition(position);
    }
}

}  // namespace popshot
