// The renderer interface and its frame hook. A driver makes one back end —
// GlRenderer with a window, NullRenderer headless (it draws nothing) — and
// adds a RenderSystem to the scene, which draws at the end of every frame.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "engine/core/scene.h"
#include "engine/render/scene_overlay.h"
#include "engine/render/ui_draw_list.h"

namespace engine {

// The passes of a frame, as FrameStats counts their fragments.
enum class RenderPass { Opaque, Sky, Decals, Overlay, Transparent, Effects, Ui, Count };
constexpr size_t RENDER_PASS_COUNT = static_cast<size_t>(RenderPass::Count);

struct FrameStats {
    int drawCalls = 0;
    int meshInstances = 0;
    // Fragments each pass let through the depth test, when the renderer was
    // asked to count them; -1 when it was not or cannot.
    std::array<int64_t, RENDER_PASS_COUNT> fragments = filled(-1);

    int64_t fragmentsInAll() const {
        int64_t sum = 0;
        for (int64_t n : fragments) sum += n > 0 ? n : 0;
        return sum;
    }

private:
    static std::array<int64_t, RENDER_PASS_COUNT> filled(int64_t v) {
        std::array<int64_t, RENDER_PASS_COUNT> a{};
        a.fill(v);
        return a;
    }
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws what the scene's main camera sees, then the UI, then the
    // overlay, over the whole screen (Screen::width x Screen::height).
    virtual void render(const Scene& scene) = 0;
    virtual FrameStats lastFrame() const = 0;

    // Where the UI comes from; none by default.
    void setUiSource(UiSource* source) { ui_ = source; }
    // What the game lays over the scene's meshes; none by default.
    void setSceneOverlay(SceneOverlay* overlay) { sceneOverlay_ = overlay; }
    // A message over a dimmed screen (the pause notice); empty for none.
    void setOverlay(std::string message) { overlay_ = std::move(message); }

protected:
    UiSource* ui_ = nullptr;
    SceneOverlay* sceneOverlay_ = nullptr;
    std::string overlay_;
};

class NullRenderer final : public Renderer {
public:
    void render(const Scene&) override {}
    FrameStats lastFrame() const override { return {}; }
};

class RenderSystem : public System {
public:
    // Must not outlive the scene or the renderer; takes itself out of the
    // scene when it goes first.
    RenderSystem(Scene& scene, Renderer& renderer) : scene_(scene), renderer_(renderer) {}
    ~RenderSystem() override { scene_.removeSystem(*this); }
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;
    void render() override { renderer_.render(scene_); }

private:
    Scene& scene_;
    Renderer& renderer_;
};

}  // namespace engine
