#include "engine/render/frame_builder.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include "engine/core/enabled_components.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_batcher.h"
#include "engine/render/trail_ribbon.h"
#include "engine/render/view_frustum.h"
#include "engine/render/world_text.h"

namespace engine {

namespace {

// Lights the scene when it has no DirectionalLight: from above, behind the
// camera's left shoulder.
const Vec3 DEFAULT_LIGHT_DIRECTION = Vec3{0.35f, -0.8f, 0.5f}.normalized();

Color scaled(Color c, float s) { return {c.r * s, c.g * s, c.b * s, 1}; }

SceneView viewOf(const Camera& camera, const DirectionalLight* light, int width, int height) {
    SceneView v;
    const Transform& t = camera.transform();
    Vec3 position = t.position();
    Quat rotation = t.rotation();
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    v.view = Mat4::view(position, rotation);
    Camera::Window w = camera.viewWindow(aspect);
    v.projection = Mat4::perspective(w.left(), w.right(), w.bottom(), w.top(), camera.nearClip, camera.farClip);
    v.cameraPosition = position;
    v.cameraRight = rotation * Vec3::right();
    v.cameraUp = rotation * Vec3::up();
    v.background = camera.background;
    v.skyTop = camera.skyTop;
    v.fogStart = camera.fogStart;
    v.fogEnd = camera.fogEnd;
    if (light) {
        v.lightDirection = light->transform().forward();
        v.lightColor = scaled(light->color, light->intensity);
        v.ambient = light->ambient;
    } else {
        v.lightDirection = DEFAULT_LIGHT_DIRECTION;
    }
    return v;
}

// Screen height (pixels from the bottom) of the horizon: where the camera's
// heading, levelled, meets the far distance.
float horizonHeight(const SceneView& v, Vec3 forward, int height) {
    Vec3 level{forward.x, 0, forward.z};
    // Looking straight up or down leaves no heading to level. Looking down puts the horizon at the
    // top edge, so the background colour fills the screen; looking up puts it at the bottom, so
    // the shading spans all of it.
    if (level.sqrLength() < 1e-8f) return forward.y < 0 ? static_cast<float>(height) : 0.0f;
    // With w = 0 the vector is a pure direction: the camera's position drops out, as it should for
    // something infinitely far away.
    Vec4 clip = (v.projection * v.view) * Vec4{level.x, 0, level.z, 0};
    float ndc = clip.w > 1e-6f ? clip.y / clip.w : (forward.y < 0 ? 1.0f : -1.0f);
    // Maps -1..1 to pixels: 0.5 on a screen 800 high gives 0.75 * 800 = 600. Clamping keeps a
    // horizon outside the view at the nearest screen edge.
    return (std::clamp(ndc, -1.0f, 1.0f) * 0.5f + 0.5f) * static_cast<float>(height);
}

// The sky behind the scene: skyTop at the top of the screen, shading to the
// background colour at the horizon. Below the horizon it is the background
// colour, which the screen is cleared to, so nothing is drawn there.
void addSky(const SceneView& v, Vec3 forward, int width, int height, std::vector<SpriteBatch>& out) {
    if (v.skyTop.a <= 0 || width <= 0 || height <= 0) return;
    float w = static_cast<float>(width), top = static_cast<float>(height);
    float horizon = horizonHeight(v, forward, height);
    Color below = v.background, above = v.skyTop;
    below.a = above.a = 1;
    std::vector<SpriteVertex> pairs = {
        {{0, top, 0}, {0, 1}, above},
        {{w, top, 0}, {1, 1}, above},
        {{0, horizon, 0}, {0, 0}, below},
        {{w, horizon, 0}, {1, 0}, below},
    };
    SpriteBatcher(out).addStrip(nullptr, pairs);
}

template <class T>
bool inScene(const T* c, const Scene& scene) {
    return &c->scene() == &scene;
}

Mat4 modelOf(const Transform& t) { return Mat4::trs(t.position(), t.rotation(), t.lossyScale()); }

bool isBlended(const Material& m) { return m.transparent || m.color.a < 1; }

using BatchKey = std::tuple<MeshShape, bool, const Texture*>;

// Adds an instance to the batch of its (mesh, texture), making it if new.
void addGrouped(std::vector<MeshBatch>& batches, std::map<BatchKey, size_t>& index, MeshShape shape, bool smallSphere,
                const TexturePtr& texture, bool decal, const MeshInstance& instance) {
    auto [it, added] = index.try_emplace(BatchKey{shape, smallSphere, texture.get()}, batches.size());
    if (added) batches.push_back({shape, texture, decal, smallSphere, {}});
    batches[it->second].instances.push_back(instance);
}

// A mesh whose bounding ball is wider than this share of its distance (about
// 50 degrees of view across) is drawn on its own rather than in its batch:
// the ground, a road or a wall would otherwise be drawn, in the batch of its
// nearest fellow, before the figures standing on it, and shaded under them.
constexpr float OWN_DRAW_SHARE = 0.4f;

// An opaque instance before grouping. Drawing the nearest first lets the
// depth test turn away what they hide before it is shaded.
struct OpaqueDraw {
    float distance;  // squared, as the others
    bool large;
    uint32_t order;
    MeshShape shape;
    bool smallSphere;
    TexturePtr texture;
    MeshInstance instance;
};

struct BlendedDraw {
    float distance;
    uint32_t order;  // renderer, then material: keeps decals after their base
    MeshShape shape;
    bool smallSphere;
    TexturePtr texture;
    bool decal;
    MeshInstance instance;
};

}  // namespace

void FrameBuilder::buildScene(const Scene& scene, int width, int height, RenderFrame& out, SceneOverlay* overlay) {
    out.clear();
    Camera* camera = Camera::main(scene);
    if (!camera) return;
    out.hasCamera = true;
    out.view = viewOf(*camera, DirectionalLight::main(scene), width, height);
    addSky(out.view, camera->transform().forward(), width, height, out.sky);
    addMeshes(scene, height, out);
    if (overlay) {
        SpriteBatcher batcher(out.overlay);
        overlay->addSprites(scene, out.view, batcher);
    }
    addEffects(scene, out);
}

void FrameBuilder::addMeshes(const Scene& scene, int height, RenderFrame& out) {
    static const Material MISSING{"Missing", Color::magenta(), nullptr, false};
    std::map<BatchKey, size_t> opaqueIndex, decalIndex;
    std::vector<OpaqueDraw> opaque;
    std::vector<BlendedDraw> blended;
    uint32_t order = 0;
    ViewFrustum frustum(out.view.projection * out.view.view);
    // Screen pixels per unit of size over distance.
    float pixelsPerSlope = out.view.projection.at(1, 1) * 0.5f * static_cast<float>(height);
    for (MeshRenderer* r : EnabledComponents<MeshRenderer>::all()) {
        if (!inScene(r, scene)) continue;
        const Material& base = r->sharedMaterial() ? *r->sharedMaterial() : MISSING;
        if (base.color.a <= 0) continue;
        Vec3 scale = r->transform().lossyScale();
        float reach = meshBoundingRadius(r->mesh) * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        if (!frustum.mayShow(r->transform().position(), reach)) continue;
        Mat4 model = modelOf(r->transform());
        bool baseBlended = isBlended(base);
        float distance = sqrDistance(r->transform().position(), out.view.cameraPosition);
        bool large = reach * reach > OWN_DRAW_SHARE * OWN_DRAW_SHARE * distance;
        float pixelsAtUnitDistance = pixelsPerSlope * reach;
        bool smallSphere = r->mesh == MeshShape::Sphere && pixelsAtUnitDistance * pixelsAtUnitDistance <=
                                                               SMALL_SPHERE_RADIUS * SMALL_SPHERE_RADIUS * distance;
        for (size_t i = 0; i < std::max<size_t>(1, r->sharedMaterials.size()); ++i) {
            bool decal = i > 0;
            const Material& m = decal ? *r->sharedMaterials[i] : base;
            if (decal && !r->sharedMaterials[i]) continue;
            Color color = m.color;
            if (decal) color.a *= base.color.a;
            MeshInstance instance{model, color};
            if (baseBlended)
                blended.push_back({distance, order++, r->mesh, smallSphere, m.mainTexture, decal, instance});
            else if (decal)
                addGrouped(out.decals, decalIndex, r->mesh, smallSphere, m.mainTexture, true, instance);
            else
                opaque.push_back({distance, large, order++, r->mesh, smallSphere, m.mainTexture, instance});
        }
    }
    // Nearest first, ties in the scene's order: each batch starts where its
    // nearest instance falls and keeps its instances nearest first; a large
    // mesh is a batch of its own at its own place.
    std::sort(opaque.begin(), opaque.end(), [](const OpaqueDraw& a, const OpaqueDraw& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
    });
    for (const OpaqueDraw& d : opaque) {
        if (d.large)
            out.opaque.push_back({d.shape, d.texture, false, d.smallSphere, {d.instance}});
        else
            addGrouped(out.opaque, opaqueIndex, d.shape, d.smallSphere, d.texture, false, d.instance);
    }
    std::sort(blended.begin(), blended.end(), [](const BlendedDraw& a, const BlendedDraw& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
    for (const BlendedDraw& d : blended) {
        const MeshBatch* last = out.transparent.empty() ? nullptr : &out.transparent.back();
        bool joins = last && last->shape == d.shape && last->smallSphere == d.smallSphere &&
                     last->texture == d.texture && last->decal == d.decal;
        if (!joins) out.transparent.push_back({d.shape, d.texture, d.decal, d.smallSphere, {}});
        out.transparent.back().instances.push_back(d.instance);
    }
}

void FrameBuilder::addEffects(const Scene& scene, RenderFrame& out) {
    SpriteBatcher batcher(out.effects);
    const SceneView& v = out.view;
    for (TrailRenderer* t : EnabledComponents<TrailRenderer>::all())
        if (inScene(t, scene)) batcher.addStrip(nullptr, buildTrailRibbon(*t, Time::time(), v.cameraPosition));
    for (ParticleSystem* ps : EnabledComponents<ParticleSystem>::all()) {
        if (!inScene(ps, scene) || ps->particles().empty()) continue;
        TexturePtr texture = ps->sprite ? ps->sprite->texture : nullptr;
        UvRect uv = spriteUv(ps->sprite.get());
        for (const auto& p : ps->particles()) {
            float t = ps->duration > 0 ? mathf::clamp01(p.age / ps->duration) : 1.0f;
            float half = ps->size * 0.5f * (1 - 0.5f * t);
            Color c = ps->color;
            c.a *= 1 - t;
            batcher.addQuad(texture, p.position, v.cameraRight * half, v.cameraUp * half, uv, c);
        }
    }
    for (SpriteRenderer* s : EnabledComponents<SpriteRenderer>::all()) {
        if (!inScene(s, scene) || !s->sprite || !s->sprite->texture) continue;
        const Transform& t = s->transform();
        Vec3 scale = t.lossyScale() * (0.5f * SpriteRenderer::UNITS_PER_PIXEL);
        batcher.addQuad(s->sprite->texture, t.position(), t.right() * (s->sprite->rect.width * scale.x),
                        t.up() * (s->sprite->rect.height * scale.y), spriteUv(s->sprite.get()), s->color);
    }
    for (WorldText* w : EnabledComponents<WorldText>::all()) {
        if (!inScene(w, scene)) continue;
        TexturePtr texture = text_.get(w->text, WORLD_TEXT_PIXELS);
        int line = text_.lineSkip(WORLD_TEXT_PIXELS);
        if (!texture || line <= 0) continue;
        float halfH = 0.5f * w->size * static_cast<float>(texture->height) / static_cast<float>(line);
        float halfW = halfH * static_cast<float>(texture->width) / static_cast<float>(texture->height);
        const Transform& t = w->transform();
        Vec3 right = w->faceCamera ? v.cameraRight : t.right();
        Vec3 up = w->faceCamera ? v.cameraUp : t.up();
        batcher.addQuad(texture, t.position(), right * halfW, up * halfH, {}, w->color);
    }
}

}  // namespace engine
