// What the success and failure panels share: ask for an interstitial, show
// "LEVEL " and a number, the points the level won ("POINTS " and a number),
// a random icon and a random text, then appear.
#pragma once
#include <string>
#include <vector>
#include "engine/ui/elements.h"

namespace popshot {

class ResultPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> pointsText;
    template <class V>
    void fields(V& v) {
        v("icon", icon);
        v("levelText", levelText);
        v("pointsText", pointsText);
    }
    void hide();

protected:
    // "success" or "failure", as the trace names the panel.
    virtual const char* panelName() const = 0;
    void present(const std::vector<engine::SpritePtr>& icons, const std::vector<std::string>& texts,
                 engine::Text* messageText);
};

}  // namespace popshot
