/*
 * Builds the ad's canvas in the constructor and takes it down in the destructor, so the object's
 * lifetime is the ad's time on screen. Both ends share livingOverlays, a list of non-owning
 * pointers in order of creation, which decides when the time scale is saved and restored and which
 * overlay is topmost. A click on the close button only runs the callback passed in; whoever owns
 * the overlay has to destroy it.
 */
#include "services/ads/interstitial_overlay.h"
#include <vector>
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/elements.h"
#include "engine/ui/ui_builder.h"

namespace services {

namespace {

// Overlays of both networks may overlap, the newest on top; only the
// outermost one owns the time scale.
std::vector<const InterstitialOverlay*> livingOverlays;
float scaleBeforeOverlays = 1;

constexpr engine::Color BACKDROP{0.04f, 0.04f, 0.07f, 0.96f};
constexpr engine::Color CLOSE_FILL{0.3f, 0.3f, 0.34f, 1};

// Using one point as both anchors and pivot pins an element by that same point of itself: {1, 1}
// ties its corner to the parent's corner, {0.5, 0.5} centres it.
engine::RectTransform& placeAt(engine::GameObject& go, engine::Vec2 anchor, engine::Vec2 size) {
    auto& rect = go.addComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    rect.sizeDelta = size;
    return rect;
}

}  // namespace

InterstitialOverlay::InterstitialOverlay(engine::Scene& scene, const std::string& title,
                                         std::function<void()> onCloseClicked) {
    engine::GameObject& root = engine::ui::makeCanvas(scene, ROOT_NAME, SORTING_ORDER);
    root_ = &root;

    engine::ui::makePanel(scene, root.transform(), "Backdrop").getComponent<engine::Image>()->color = BACKDROP;

    engine::GameObject& heading = scene.createGameObject("Title", &root.transform());
    placeAt(heading, {0.5f, 0.6f}, {900, 160});
    auto& headingText = heading.addComponent<engine::Text>();
    headingText.text = title;
    headingText.fontSize = 72;

    engine::GameObject& close = scene.createGameObject(CLOSE_BUTTON_NAME, &root.transform());
    placeAt(close, {1, 1}, {120, 120}).anchoredPosition = {-40, -40};
    close.addComponent<engine::Image>().color = CLOSE_FILL;
    close.addComponent<engine::Button>().onClick = std::move(onCloseClicked);
    engine::GameObject& label = scene.createGameObject("Label", &close.transform());
    placeAt(label, {0.5f, 0.5f}, {120, 120});
    label.addComponent<engine::Text>().text = std::string("X");

    // Must come before the push and the zeroing, or it would save 0. Starting at 0.5, overlay A
    // saves 0.5; overlay B finds the list filled and saves nothing.
    if (livingOverlays.empty()) scaleBeforeOverlays = engine::Time::timeScale();
    livingOverlays.push_back(this);
    engine::Time::setTimeScale(0);
}

InterstitialOverlay::~InterstitialOverlay() {
    if (engine::GameObject* root = root_.get()) {
        // Destruction waits for the frame's end; no click may reach us meanwhile.
        if (auto* button = root->getComponentInChildren<engine::Button>(true)) button->onClick = nullptr;
        root->destroy();
    }
    // Erasing by value lets overlays go in any order; a lower one leaving changes neither
    // topmost() nor the frozen time.
    std::erase(livingOverlays, this);
    if (livingOverlays.empty()) engine::Time::setTimeScale(scaleBeforeOverlays);
}

engine::Button* InterstitialOverlay::closeButton() const {
    engine::GameObject* root = root_.get();
    return root ? root->getComponentInChildren<engine::Button>() : nullptr;
}

const InterstitialOverlay* InterstitialOverlay::topmost() {
    return livingOverlays.empty() ? nullptr : livingOverlays.back();
}

}  // namespace services
