// The built-in meshes on the GPU, one vertex array each, with the shared
// per-instance buffer's attributes (model matrix, colour) attached.
#pragma once
#include <array>
#include "engine/render/mesh_data.h"
#include "engine/render/renderers.h"

namespace engine {

// Per-instance attributes: a column-major model matrix, then RGBA.
inline constexpr int INSTANCE_FLOATS = 20;

class GlMeshes {
public:
    explicit GlMeshes(unsigned instanceBuffer);  // needs a current context
    ~GlMeshes();
    GlMeshes(const GlMeshes&) = delete;
    GlMeshes& operator=(const GlMeshes&) = delete;

    // Draws `count` instances of `shape` (a sphere with the coarser mesh if
    // `smallSphere`) whose data starts at instance `first` of the instance
    // buffer.
    void drawInstanced(MeshShape shape, bool smallSphere, int first, int count);

private:
    struct Gpu {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
    };
    void upload(const MeshData& data, Gpu& g);

    std::array<Gpu, 6> meshes_;
    Gpu smallSphere_;
    unsigned instanceBuffer_;
};

}  // namespace engine
