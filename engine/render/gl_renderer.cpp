/*
 * Draws a frame with OpenGL: the builder turns scene and UI into batches, two uploads put their
 * instances and sprites into shared buffers, and the passes draw ranges of these. Draws must
 * follow the upload order: nextInstance runs through the opaque, decal and transparent instances,
 * while sprite batches are found by their index in spriteRanges_. The world goes into
 * sceneTarget_, and the UI is drawn after its present. Passes inherit OpenGL state from one
 * another, such as blending, depth writes and polygon offset, so their order cannot change freely.
 */
#include "engine/render/gl_renderer.h"
#include <cstdint>
#include <stdexcept>
#include "engine/core/time.h"
#include "engine/render/gl_api.h"
#include "engine/render/gl_fragment_counter.h"
#include "engine/render/gl_meshes.h"
#include "engine/render/gl_shader.h"
#include "engine/render/gl_textures.h"
#include "platform/backend/gl_context.h"

namespace engine {

namespace {

// Textures nobody holds any more are freed this often (frames).
constexpr int64_t GARBAGE_INTERVAL = 120;

constexpr GlslDialect DIALECT = platformDrawsWithGles() ? GlslDialect::Es300 : GlslDialect::Desktop330;

// A program of 0 means the build failed; the exception carries the shader's name and log out of
// the constructor.
unsigned buildOrThrow(const ShaderProgramSource& source) {
    ShaderBuild b = buildShaderProgram(source, DIALECT);
    if (!b.program) throw std::runtime_error(std::string("Shader '") + source.name + "' failed: " + b.log);
    return b.program;
}

// A name the program lacks gives location -1, which OpenGL silently ignores when it is set.
GLint uniform(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

// glUniform calls write to the program in use, so the caller makes `program` current first; the
// same holds for the two setters below.
void setMatrix(unsigned program, const char* name, const Mat4& m) {
    glUniformMatrix4fv(uniform(program, name), 1, GL_FALSE, m.m);
}

void setVec3(unsigned program, const char* name, Vec3 v) { glUniform3f(uniform(program, name), v.x, v.y, v.z); }

void setRgb(unsigned program, const char* name, Color c) { glUniform3f(uniform(program, name), c.r, c.g, c.b); }

// A closed shape hides its own back faces, so drawBatch culls them; a plane or quad is open and
// stays visible from both sides.
bool isClosed(MeshShape s) { return s != MeshShape::Plane && s != MeshShape::Quad; }

}  // namespace

GlRenderer::GlRenderer() : builder_(text_), sceneTarget_(DIALECT) {
    litProgram_ = buildOrThrow(litShader());
    decalProgram_ = buildOrThrow(decalShader());
    spriteProgram_ = buildOrThrow(spriteShader());
    plainProgram_ = buildOrThrow(plainShader());
    plainSpriteProgram_ = buildOrThrow(plainSpriteShader());
    textures_ = std::make_unique<GlTextures>();
    // GlMeshes keeps this buffer's name, so it is generated first.
    glGenBuffers(1, &instanceBuffer_);
    meshes_ = std::make_unique<GlMeshes>(instanceBuffer_);

    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteVbo_);
    glGenBuffers(1, &spriteEbo_);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    // The vertex array records this binding, so uploadSprites reaches the index buffer by binding
    // spriteVao_ alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteEbo_);
    auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, glBufferOffset(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, glBufferOffset(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, glBufferOffset(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);

    // Samplers read unit 0, the one render makes active. A program keeps its uniforms, so setting
    // this once is enough.
    for (unsigned program : {litProgram_, decalProgram_, spriteProgram_, plainProgram_, plainSpriteProgram_}) {
        glUseProgram(program);
        glUniform1i(uniform(program, "uTexture"), 0);
    }
    glUseProgram(0);
}

GlRenderer::~GlRenderer() {
    counter_.reset();
    meshes_.reset();
    textures_.reset();
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &spriteVao_);
    glDeleteBuffers(1, &spriteVbo_);
    glDeleteBuffers(1, &spriteEbo_);
    glDeleteProgram(litProgram_);
    glDeleteProgram(decalProgram_);
    glDeleteProgram(spriteProgram_);
    glDeleteProgram(plainProgram_);
    glDeleteProgram(plainSpriteProgram_);
}

// Switching on twice keeps the existing counter. Where queries exist, render then waits for the
// GPU's counts at the end of each frame.
void GlRenderer::setCountingFragments(bool on) {
    if (!on)
        counter_.reset();
    else if (!counter_)
        counter_ = std::make_unique<GlFragmentCounter>();
}

void GlRenderer::beginPass(RenderPass pass) {
    if (counter_) counter_->begin(pass);
}

void GlRenderer::render(const Scene& scene) {
    int width = Screen::width(), height = Screen::height();
    builder_.buildScene(scene, width, height, frame_, sceneOverlay_);
    uiList_.items.clear();
    if (ui_) ui_->collectUi(uiList_);
    if (!overlay_.empty()) appendOverlay(uiList_, overlay_, width, height);
    builder_.buildUi(uiList_, frame_);
    text_.endFrame();

    stats_ = {};
    sceneTarget_.bind(width, height, renderScale_);
    Color bg = frame_.hasCamera ? frame_.view.background : Color::black();
    glClearColor(bg.r, bg.g, bg.b, 1);
    // glClear leaves the depth buffer untouched while depth writes are off, so they are turned on
    // before it.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0);
    glFrontFace(GL_CW);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    uploadInstances();
    uploadSprites();
    // The sprite batches were uploaded as sky, overlay, effects, then UI.
    Mat4 screen = Mat4::orthographic(0, static_cast<float>(width), 0, static_cast<float>(height));
    if (frame_.hasCamera) drawWorld(screen);

    // The UI at device pixels, over the scene however it was scaled.
    sceneTarget_.present(width, height);
    // With 1 sky, 2 overlay and 3 effects batches the UI starts at range 6. The ranges exist
    // whether or not drawWorld ran.
    size_t uiAt = frame_.sky.size() + frame_.overlay.size() + frame_.effects.size();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    setSpriteMatrix(screen);
    beginPass(RenderPass::Ui);
    drawSprites(uiAt, frame_.ui.size());
    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(GL_TRUE);
    if (counter_) counter_->collect(stats_);

    // Comes after the last draw, because spriteRanges_ holds bare texture handles until then.
    if (++frames_ % GARBAGE_INTERVAL == 0) textures_->collectGarbage();
}

void GlRenderer::drawWorld(const Mat4& screen) {
    size_t overlayAt = frame_.sky.size(), effectsAt = overlayAt + frame_.overlay.size();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    for (unsigned program : {litProgram_, decalProgram_, plainProgram_}) setLitUniforms(program);
    // Front to back, and where two surfaces meet at one depth the first
    // drawn keeps it: a road drawn before the ground it lies on stays on top
    // even where the depth buffer cannot tell them apart.
    glDepthFunc(GL_LESS);
    // Shared by the three mesh passes, which must take the lists in the order uploadInstances
    // wrote them; otherwise batches would draw with other batches' matrices and colours.
    size_t nextInstance = 0;
    beginPass(RenderPass::Opaque);
    drawMeshes(frame_.opaque, nextInstance);

    // The sky at the far plane, so that it fills only the pixels no mesh
    // has taken.
    glDepthFunc(GL_LEQUAL);
    // Stays off for the rest of this method: later passes are tested against the opaque depth but
    // add none of their own.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Replaces the z row so that clip z is 1 whatever the vertex's z. With w = 1 that is depth 1,
    // equal to the cleared depth, which GL_LEQUAL passes and GL_LESS would reject.
    Mat4 farScreen = screen;
    farScreen.at(2, 2) = 0;
    farScreen.at(2, 3) = 1;
    setSpriteMatrix(farScreen);
    beginPass(RenderPass::Sky);
    drawSprites(0, frame_.sky.size());

    // Decals sit on their mesh's surface: pulled forward a little so
    // they win the depth test, and never written to depth.
    glEnable(GL_BLEND);
    // These values also serve the transparent decals below, which only switch the offset on and
    // off.
    glPolygonOffset(-1, -1);
    glEnable(GL_POLYGON_OFFSET_FILL);
    beginPass(RenderPass::Decals);
    drawMeshes(frame_.decals, nextInstance);
    glDisable(GL_POLYGON_OFFSET_FILL);

    // The sky used screen positions; overlay and effects sprites are placed in the world.
    setSpriteMatrix(frame_.view.projection * frame_.view.view);
    glDisable(GL_CULL_FACE);
    beginPass(RenderPass::Overlay);
    drawSprites(overlayAt, frame_.overlay.size());

    beginPass(RenderPass::Transparent);
    for (const MeshBatch& b : frame_.transparent) {
        // Transparent surfaces and their decals share one sorted list, so the offset is switched
        // per batch, not per pass.
        b.decal ? glEnable(GL_POLYGON_OFFSET_FILL) : glDisable(GL_POLYGON_OFFSET_FILL);
        drawBatch(b, nextInstance);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);

    // The last transparent batch may have left culling on.
    glDisable(GL_CULL_FACE);
    beginPass(RenderPass::Effects);
    drawSprites(effectsAt, frame_.effects.size());
}

void GlRenderer::setLitUniforms(unsigned program) {
    const SceneView& v = frame_.view;
    glUseProgram(program);
    setMatrix(program, "uViewProjection", v.projection * v.view);
    setVec3(program, "uLightDirection", v.lightDirection.normalized());
    setRgb(program, "uLightColor", v.lightColor);
    setRgb(program, "uAmbient", v.ambient);
    setVec3(program, "uCameraPosition", v.cameraPosition);
    setRgb(program, "uFogColor", v.background);
    // Fog from 10 to 60 passes (10, 0.02). An empty or reversed range passes (0, 0), which also
    // avoids dividing by zero.
    bool fog = v.fogEnd > v.fogStart;
    glUniform2f(uniform(program, "uFogRange"), fog ? v.fogStart : 0.0f, fog ? 1.0f / (v.fogEnd - v.fogStart) : 0.0f);
}

void GlRenderer::uploadInstances() {
    instanceData_.clear();
    for (const auto* list : {&frame_.opaque, &frame_.decals, &frame_.transparent})
        for (const MeshBatch& b : *list)
            for (const MeshInstance& i : b.instances) {
                // Matrix first, then colour: the layout drawInstanced points its attributes at.
                // Three instances make 60 floats.
                instanceData_.insert(instanceData_.end(), std::begin(i.model.m), std::end(i.model.m));
                instanceData_.insert(instanceData_.end(), {i.color.r, i.color.g, i.color.b, i.color.a});
            }
    stats_.meshInstances = static_cast<int>(instanceData_.size() / INSTANCE_FLOATS);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), instanceData_.data(),
                 GL_STREAM_DRAW);
}

void GlRenderer::uploadSprites() {
    spriteVertices_.clear();
    spriteIndices_.clear();
    spriteRanges_.clear();
    for (const auto* list : {&frame_.sky, &frame_.overlay, &frame_.effects, &frame_.ui})
        for (const SpriteBatch& b : *list) {
            // A batch's indices count from its own first vertex. After a batch of 4 vertices base
            // is 4, so index 2 is stored as 6.
            auto base = static_cast<uint32_t>(spriteVertices_.size());
            // An empty batch gets a range too, so that a batch's position across the four lists is
            // also its range's index.
            spriteRanges_.push_back({textures_->handleFor(b.texture), static_cast<int>(spriteIndices_.size()),
                                     static_cast<int>(b.indices.size())});
            spriteVertices_.insert(spriteVertices_.end(), b.vertices.begin(), b.vertices.end());
            for (uint32_t i : b.indices) spriteIndices_.push_back(base + i);
        }
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteVertices_.size() * sizeof(SpriteVertex)),
                 spriteVertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteIndices_.size() * sizeof(uint32_t)),
                 spriteIndices_.data(), GL_STREAM_DRAW);
    glBindVertexArray(0);
}

void GlRenderer::drawMeshes(const std::vector<MeshBatch>& batches, size_t& nextInstance) {
    for (const MeshBatch& b : batches) drawBatch(b, nextInstance);
}

// Batches of 3 and 2 instances start at 0 and 3 and leave nextInstance at 5.
void GlRenderer::drawBatch(const MeshBatch& b, size_t& nextInstance) {
    isClosed(b.shape) ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    unsigned texture = textures_->handleFor(b.texture);
    // Decals have their own program whatever their texture; other batches take the plain one when
    // their handle is the white texture.
    glUseProgram(b.decal ? decalProgram_ : texture == textures_->white() ? plainProgram_ : litProgram_);
    glBindTexture(GL_TEXTURE_2D, texture);
    meshes_->drawInstanced(b.shape, b.smallSphere, static_cast<int>(nextInstance),
                           static_cast<int>(b.instances.size()));
    nextInstance += b.instances.size();
    ++stats_.drawCalls;
}

// Uniforms belong to a program, and drawSprites may pick either of these two, so both get the
// matrix.
void GlRenderer::setSpriteMatrix(const Mat4& viewProjection) {
    for (unsigned program : {spriteProgram_, plainSpriteProgram_}) {
        glUseProgram(program);
        setMatrix(program, "uViewProjection", viewProjection);
    }
}

void GlRenderer::drawSprites(size_t firstBatch, size_t count) {
    glBindVertexArray(spriteVao_);
    // No program is named 0, so the first batch with indices sets its own.
    unsigned inUse = 0;
    for (size_t i = firstBatch; i < firstBatch + count; ++i) {
        const SpriteRange& r = spriteRanges_[i];
        if (r.indexCount == 0) continue;
        unsigned program = r.texture == textures_->white() ? plainSpriteProgram_ : spriteProgram_;
        if (program != inUse) glUseProgram(program);
        inUse = program;
        glBindTexture(GL_TEXTURE_2D, r.texture);
        // firstIndex counts indices, the offset bytes: 6 becomes 24.
        glDrawElements(GL_TRIANGLES, r.indexCount, GL_UNSIGNED_INT,
                       glBufferOffset(static_cast<size_t>(r.firstIndex) * sizeof(uint32_t)));
        ++stats_.drawCalls;
    }
}

}  // namespace engine
