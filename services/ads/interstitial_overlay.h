// The full-screen test ad a simulated network puts over the game: a canvas
// above every other one holding a dark backdrop (it swallows taps meant for
// the game), a title and a close button. While any overlay lives, game time
// stands still; the time scale in force before the first one is restored
// when the last one goes.
#pragma once
#include <functional>
#include <string>
#include "engine/core/game_object.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace services {

class InterstitialOverlay {
public:
    // `onCloseClicked` runs when the player presses the close button.
    InterstitialOverlay(engine::Scene& scene, const std::string& title, std::function<void()> onCloseClicked);
    ~InterstitialOverlay();
    InterstitialOverlay(const InterstitialOverlay&) = delete;
    InterstitialOverlay& operator=(const InterstitialOverlay&) = delete;

    engine::GameObject* root() const { return root_.get(); }
    engine::Button* closeButton() const;

    // The overlay put up last of those still up, if any: the one on top.
    static const InterstitialOverlay* topmost();

    static constexpr const char* ROOT_NAME = "Interstitial ad";
    static constexpr const char* CLOSE_BUTTON_NAME = "Close button";
    static constexpr int SORTING_ORDER = 10000;

private:
    engine::Ref<engine::GameObject> root_;
};

}  // namespace services
