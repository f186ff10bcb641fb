// A floating "+n" label shown in the scene for one second where a ball was
// destroyed; it fades out over the end of its second.
#pragma once
#include <optional>
#include <string>
#include "engine/math/vec.h"
#include "engine/render/world_text.h"

namespace orrery {
class Timer;
}

namespace popshot {

// Euler angles as the label warnings print them.
std::string anglesText(engine::Vec3 angles);

class Points : public engine::Behaviour {
    ENGINE_COMPONENT(Points)
public:
    engine::Ref<engine::WorldText> labelText;
    template <class V>
    void fields(V& v) {
        v("labelText", labelText);
    }
    void show(engine::Vec3 startPosition, int value, engine::Vec3 pointsEulerAngles);
    // A label on display counts `more` points too and stays one second
    // from now.
    void add(int more);
    int getValue() const { return value; }
    void hide();

private:
    void showValue();
    void holdOneSecond();

    engine::Ref<orrery::Timer> timer;
    int value = 0;
    engine::Vec3 shownAngles;
    // The template's opacity, which the fade starts from.
    std::optional<float> opacity;
};

}  // namespace popshot
