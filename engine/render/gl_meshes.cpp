/*
 * Uploads each built-in shape once into its own vertex array, then draws it with ranges of a
 * shared instance buffer. The constructor fills the vertex and index data and switches on the
 * per-instance attributes, but gives these no source yet; drawInstanced sets it before each draw.
 * The instance buffer belongs to the caller, who fills it before drawing and deletes it.
 */
#include "engine/render/gl_meshes.h"
#include <cstdint>
#include "engine/render/gl_api.h"
#include "engine/render/mesh_data.h"

namespace engine {

namespace {

constexpr MeshShape SHAPES[] = {MeshShape::Sphere,   MeshShape::Box,   MeshShape::Capsule,
                                MeshShape::Cylinder, MeshShape::Plane, MeshShape::Quad};

}  // namespace

GlMeshes::GlMeshes(unsigned instanceBuffer) : instanceBuffer_(instanceBuffer) {
    // The enum's value is the slot in meshes_, by which drawInstanced finds the shape again.
    for (MeshShape shape : SHAPES) upload(buildMesh(shape), meshes_[static_cast<size_t>(shape)]);
    upload(buildSmallSphere(), smallSphere_);
}

void GlMeshes::upload(const MeshData& data, Gpu& g) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The vertex array remembers this binding, so it is made while g.vao is bound; drawInstanced
    // then binds no index buffer itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, glBufferOffset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, glBufferOffset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, glBufferOffset(offsetof(MeshVertex, uv)));
    // Locations 3 to 6 take the model matrix's columns and 7 the colour; divisor 1 moves them on
    // per instance instead of per vertex.
    for (GLuint a = 3; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    g.indexCount = static_cast<int>(data.indices.size());
    glBindVertexArray(0);
}

GlMeshes::~GlMeshes() {
    auto release = [](Gpu& g) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ebo);
    };
    for (Gpu& g : meshes_) release(g);
    release(smallSphere_);
}

void GlMeshes::drawInstanced(MeshShape shape, bool smallSphere, int first, int count) {
    // The flag has no effect on shapes other than the sphere.
    const Gpu& g = smallSphere && shape == MeshShape::Sphere ? smallSphere_ : meshes_[static_cast<size_t>(shape)];
    glBindVertexArray(g.vao);
    // OpenGL 3.3 and ES 3.0 have no base instance, so the per-instance
    // attributes are pointed at this batch's part of the shared buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    auto stride = static_cast<GLsizei>(INSTANCE_FLOATS * sizeof(float));
    // With first = 3 the batch starts at 3 * 20 * 4 = 240 bytes, and its colours 64 bytes later,
    // at 304.
    size_t base = static_cast<size_t>(first) * INSTANCE_FLOATS * sizeof(float);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              glBufferOffset(base + static_cast<size_t>(column) * 4 * sizeof(float)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, glBufferOffset(base + 16 * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace engine
