/*
 * Turns elapsed game time into a frame number on each tick and puts the matching sprite on the
 * image or the sprite renderer. play() records the start time and the callbacks; update() works
 * the frame out afresh from that time instead of counting ticks, so a slow tick skips sprites and
 * does not stretch the animation. Callbacks may call back into the object, so update() copies or
 * moves a stored one out before calling it.
 */
#include "src/timing/sprite_animation.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <locale>
#include <utility>
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace orrery {

void SpriteAnimation::onStart() {
    if (autoplay) play();
}

void SpriteAnimation::play(const OnStart& onStart, OnEnd onEnd, OnProgress onProgress) {
    isPlaying = true;
    // Has to come before the assignments below, because reset() clears all three callbacks.
    if (resetOnPlay) reset();
    onStartDelegate = onStart;
    onEndDelegate = std::move(onEnd);
    onProgressDelegate = std::move(onProgress);
    startTime = engine::Time::time();
    if (onStart) {
        // A one-shot animation calls its start callback only here.
        if (!loop) onStartDelegate = nullptr;
        onStart();
    }
}

void SpriteAnimation::stop() {
    isPlaying = false;
    if (resetOnStop) reset();
}

void SpriteAnimation::reset() {
    currentFrame = 0;
    onStartDelegate = nullptr;
    onEndDelegate = nullptr;
    onProgressDelegate = nullptr;
    show(0);
    // Resizes here too: without autoResizeSprite, a factor of 2 takes a width of 100 to 200 on one
    // reset() and to 400 on the next.
    scaleRect();
}

void SpriteAnimation::setStartDelegate(OnStart onStart) { onStartDelegate = std::move(onStart); }

void SpriteAnimation::setEndDelegate(OnEnd onEnd) { onEndDelegate = std::move(onEnd); }

void SpriteAnimation::setProgressDelegate(OnProgress onProgress) { onProgressDelegate = std::move(onProgress); }

engine::RectTransform* SpriteAnimation::rt() {
    if (engine::RectTransform* cached = rt_.get()) return cached;
    engine::RectTransform* found = nullptr;
    // The renderer is tried only when there is no image; an image without a rectangle gives null.
    if (engine::Image* i = image.get())
        found = i->getComponent<engine::RectTransform>();
    else if (engine::SpriteRenderer* s = spriteRenderer.get())
        found = s->getComponent<engine::RectTransform>();
    rt_ = found;
    return found;
}

void SpriteAnimation::show(int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= sprites.size()) return;
    const engine::SpritePtr& sprite = sprites[static_cast<std::size_t>(index)];
    if (engine::Image* i = image.get()) {
        i->sprite = sprite;
        if (autoResizeSprite) i->setNativeSize();
    } else if (engine::SpriteRenderer* s = spriteRenderer.get()) {
        s->sprite = sprite;
    }
}

void SpriteAnimation::scaleRect() {
    if (engine::RectTransform* r = rt()) r->sizeDelta = r->sizeDelta * sizeScaleFactor;
}

namespace {

// The frame number of `elapsed` seconds at `fps`; 0 for an fps of 0 or below
// (the first sprite stays), and kept within the 32-bit range.
int32_t frameAt(float elapsed, int32_t fps) {
    if (fps <= 0) return 0;
    // At 25 fps a frame lasts 0.04 s, so 0.5 s gives 12.5 and frame 12.
    const float frame = elapsed / (1.0f / static_cast<float>(fps));
    if (!(frame > 0)) return 0;  // also NaN, and a clock that went back
    // The limit becomes 2^31 as a float, so a smaller value fits the cast, which would otherwise
    // be undefined.
    if (frame >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(frame);
}

}  // namespace

void SpriteAnimation::update() {
    if (!isPlaying) return;
    const float now = engine::Time::time();
    currentFrame = frameAt(now - startTime, fps);
    // Gets the number before it is wrapped or capped: 10 sprites at 25 fps give frame 10 after
    // 0.42 s, one past the last index.
    if (onProgressDelegate) {
        // A copy: the callback may replace the stored one.
        OnProgress onProgress = onProgressDelegate;
        onProgress(currentFrame);
    }
    const auto count = static_cast<int32_t>(sprites.size());
    if (currentFrame >= count) {
        if (loop) {
            currentFrame = 0;
            // The overshoot is dropped: the new cycle is timed from this tick.
            startTime = now;
            if (onStartDelegate) {
                OnStart onStart = onStartDelegate;
                onStart();
            }
        } else {
            isPlaying = false;
            // An empty list gives 0 here, not -1.
            currentFrame = std::max(count - 1, 0);
            if (onEndDelegate) {
                // Moved out and cleared before the call, so that a new end callback stored during
                // it, through play() for instance, is kept.
                OnEnd onEnd = std::move(onEndDelegate);
                onEndDelegate = nullptr;
                onEnd();
            }
            // At the end of the frame, after the callback.
            if (autoDestroyOnEnd) gameObject().destroy();
        }
    }
    show(currentFrame);
    scaleRect();
}

void SpriteAnimation::clearEmpty() {
    sprites.erase(std::remove(sprites.begin(), sprites.end(), nullptr), sprites.end());
}

void SpriteAnimation::sort() {
    // The comparison below dereferences both entries, so the nulls must go first.
    clearEmpty();
    const auto& collate = std::use_facet<std::collate<char>>(std::locale());
    std::sort(sprites.begin(), sprites.end(), [&collate](const engine::SpritePtr& a, const engine::SpritePtr& b) {
        const std::string& x = a->name;
        const std::string& y = b->name;
        return collate.compare(x.data(), x.data() + x.size(), y.data(), y.data() + y.size()) < 0;
    });
}

}  // namespace orrery
