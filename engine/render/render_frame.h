// One frame's drawing, gathered from the scene and the UI before any GPU
// work: instanced mesh batches and textured triangle batches, in draw order.
// Building it is plain logic, so it is tested without a display.
#pragma once
#include <cstdint>
#include <vector>
#include "engine/math/color.h"
#include "engine/render/assets.h"
#include "engine/render/matrix.h"
#include "engine/render/renderers.h"

namespace engine {

struct MeshInstance {
    Mat4 model;
    Color color;
};

// Instances of one mesh sharing one texture, drawn with a single call. A
// decal batch draws a second material projected onto the mesh's front.
// Spheres small on screen take the coarser sphere mesh.
struct MeshBatch {
    MeshShape shape = MeshShape::Sphere;
    TexturePtr texture;  // null: plain colour
    bool decal = false;
    bool smallSphere = false;
    std::vector<MeshInstance> instances;
};

struct SpriteVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};

// Textured, tinted triangles with one texture (null: plain colour).
struct SpriteBatch {
    TexturePtr texture;
    std::vector<SpriteVertex> vertices;
    std::vector<uint32_t> indices;
};

struct SceneView {
    Mat4 view;
    Mat4 projection;
    Vec3 cameraPosition;
    Vec3 cameraRight{1, 0, 0};
    Vec3 cameraUp{0, 1, 0};
    Color background;
    Color skyTop{0, 0, 0, 0};
    float fogStart = 0, fogEnd = 0;
    Vec3 lightDirection{0, -1, 0};  // the way the light travels
    Color lightColor = Color::white();
    Color ambient{0.4f, 0.4f, 0.4f, 1};
};

struct RenderFrame {
    bool hasCamera = false;
    SceneView view;
    std::vector<SpriteBatch> sky;        // screen pixels, behind everything
    std::vector<MeshBatch> opaque;       // front to back
    std::vector<MeshBatch> decals;       // over opaque meshes
    std::vector<SpriteBatch> overlay;    // the scene overlay's sprites, over opaque meshes and decals
    std::vector<MeshBatch> transparent;  // back to front
    std::vector<SpriteBatch> effects;    // trails, particles, sprites, world text
    std::vector<SpriteBatch> ui;         // screen pixels, origin lower-left

    void clear();
    // Draw calls this frame takes: one per batch.
    int batchCount() const;
};

}  // namespace engine
