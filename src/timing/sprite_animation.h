// Frame-by-frame animation: shows the sprites of `sprites` one after another
// at `fps` frames per second on a UI image (`image`, preferred) or a sprite
// renderer, once or in a loop, with optional start, progress and end
// callbacks. Placed on scene objects by scene data, typically with
// `autoplay`.
//
// The frame shown is the integer part of (now - start) / (1 / fps), in game
// time. Past the last sprite a looping animation restarts from the first
// (calling the stored start callback each time); a one-shot one stops on the
// last sprite, calls its end callback once and, with `autoDestroyOnEnd`,
// destroys its scene object at the end of the frame.
//
// Every time a sprite is shown the UI rectangle's size is multiplied by
// `sizeScaleFactor`; with `autoResizeSprite` the image is first sized to the
// sprite's native size, so the factor applies once, otherwise it compounds
// tick after tick.
//
// With an empty `sprites` list nothing is ever shown (the animation still
// ends, or restarts when looping, at its first tick). An `fps` of 0 or below
// keeps the first sprite and never ends.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>
#include "engine/core/component.h"
#include "engine/render/assets.h"
#include "engine/render/renderers.h"
#include "engine/ui/elements.h"

namespace orrery {

class SpriteAnimation : public engine::Behaviour {
    ENGINE_COMPONENT(SpriteAnimation)
public:
    using OnStart = std::function<void()>;
    using OnEnd = std::function<void()>;
    using OnProgress = std::function<void(int32_t frame)>;

    bool autoplay = false;  // play() with no callbacks just before the first frame
    bool loop = false;
    bool resetOnPlay = false;       // play() calls reset() first
    bool resetOnStop = true;        // stop() calls reset()
    bool autoResizeSprite = false;  // size the image to each sprite's native size
    bool autoDestroyOnEnd = false;  // a one-shot animation destroys its object when it ends
    float sizeScaleFactor = 1;
    std::vector<engine::SpritePtr> sprites;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    int32_t fps = 25;

    template <class V>
    void fields(V& v) {
        v("autoplay", autoplay);
        v("loop", loop);
        v("resetOnPlay", resetOnPlay);
        v("resetOnStop", resetOnStop);
        v("autoResizeSprite", autoResizeSprite);
        v("autoDestroyOnEnd", autoDestroyOnEnd);
        v("sizeScaleFactor", sizeScaleFactor);
        v("sprites", sprites);
        v("image", image);
        v("spriteRenderer", spriteRenderer);
        v("fps", fps);
    }

    void onStart() override;
    void update() override;

    // Starts from now, replacing every stored callback with the arguments.
    // A start callback passed to a one-shot animation is called here once and
    // not kept; a looping animation keeps it for its restarts.
    void play(const OnStart& onStartDelegate = nullptr, OnEnd onEndDelegate = nullptr,
              OnProgress onProgressDelegate = nullptr);
    // Stops; with resetOnStop also calls reset().
    void stop();
    // Back to the first sprite, callbacks cleared; leaves the playing state
    // and the start time alone.
    void reset();
    bool getIsPlaying() const { return isPlaying; }
    int32_t getFPS() const { return fps; }
    void setStartDelegate(OnStart onStart);
    void setEndDelegate(OnEnd onEnd);
    void setProgressDelegate(OnProgress onProgress);

    // Editor commands. sort() drops the empty entries and orders the rest by
    // name with the current global locale's collation (not stable);
    // clearEmpty() drops the empty entries and keeps the order.
    void sort();
    void clearEmpty();

    // The UI rectangle that is resized: the image's, else the one on the
    // sprite renderer's object; null when there is none.
    engine::RectTransform* rt();

private:
    // Puts sprites[index] on the image (and sizes it when autoResizeSprite),
    // else on the sprite renderer; nothing when there is no such sprite.
    void show(int32_t index);
    void scaleRect();

    int32_t currentFrame = 0;
    bool isPlaying = false;
    float startTime = 0;
    OnStart onStartDelegate;
    OnEnd onEndDelegate;
    OnProgress onProgressDelegate;
    engine::Ref<engine::RectTransform> rt_;
};

}  // namespace orrery
