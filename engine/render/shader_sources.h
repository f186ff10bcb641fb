// The renderer's shaders. Each body is written once in the common subset of
// GLSL 3.30 and GLSL ES 3.00; the dialect only changes the header, so the
// same program runs on desktop OpenGL 3.3 and on OpenGL ES 3.0.
#pragma once
#include <string>
#include <vector>

namespace engine {

enum class GlslDialect { Desktop330, Es300 };

struct ShaderProgramSource {
    std::string name;
    std::string vertexBody;
    std::string fragmentBody;
};

// The lit mesh program, its decal variant, the unlit sprite program, the
// lit program for untextured meshes and the sprite program for untextured
// sprites.
const std::vector<ShaderProgramSource>& shaderPrograms();
const ShaderProgramSource& litShader();
const ShaderProgramSource& decalShader();
const ShaderProgramSource& spriteShader();
const ShaderProgramSource& plainShader();
const ShaderProgramSource& plainSpriteShader();

std::string shaderHeader(GlslDialect dialect);
// Header, then body.
std::string shaderSource(GlslDialect dialect, const std::string& body);

}  // namespace engine
