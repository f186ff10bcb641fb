#include "engine/render/shader_sources.h"

namespace engine {

namespace {

// Instanced meshes. The normal goes through the inverse transpose of the
// model's rotation and scale, computed as M * (n / s^2) with s the column
// lengths, which is exact for rotation with scale and cheaper than inverse().
// A decal (compiled with DECAL defined) takes its texture coordinates from
// the mesh's local x/y, read looking at its +z side, and shows on that side
// only. Only the decal program discards, so the others keep early depth tests.
// The plain variant (PLAIN defined) is for meshes without a texture: it
// reads no texel, a good part of a software rasteriser's cost for a pixel.
// Light distance fog fades far meshes into the horizon colour: uFogRange is
// (start, 1 / (end - start)), and (0, 0) turns it off.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
flat out vec4 vColor;  // one colour per instance: nothing to interpolate
out float vFront;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    mat3 linear = mat3(model);
    vec3 scale2 = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
    vNormal = linear * (aNormal / max(scale2, vec3(1e-8)));
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
#ifdef DECAL
    vUv = vec2(0.5 - aPosition.x, 0.5 + aPosition.y);
#else
    vUv = aUv;
#endif
    vFront = aNormal.z;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

const char* kLitFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
flat in vec4 vColor;
in float vFront;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
#ifdef DECAL
    if (vFront <= 0.0 || vUv.x < 0.0 || vUv.x > 1.0 || vUv.y < 0.0 || vUv.y > 1.0) discard;
#endif
#ifdef PLAIN
    vec4 base = vColor;
#else
    vec4 base = vColor * texture(uTexture, vUv);
#endif
    vec3 n = normalize(vNormal);
    vec3 toLight = -uLightDirection;
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 eye = uCameraPosition - vWorld;
    float eyeDistance = length(eye);
#ifdef DECAL
    float shine = 0.0;  // the mesh under the decal has the highlight
#else
    vec3 toEye = eye / max(eyeDistance, 1e-6);
    // The highlight's power of 32 by five squarings: a general pow() costs a
    // software rasteriser several times as much.
    float h = max(dot(n, normalize(toLight + toEye)), 0.0);
    h *= h;
    h *= h;
    h *= h;
    h *= h;
    h *= h;
    float shine = diffuse > 0.0 ? 0.35 * h : 0.0;
#endif
    vec3 rgb = base.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * shine;
    float fog = clamp((eyeDistance - uFogRange.x) * uFogRange.y, 0.0, 1.0);
    fragColor = vec4(mix(rgb, uFogColor, fog), base.a);
}
)";

const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

const std::string kDecal = "#define DECAL 1\n";
const std::string kPlain = "#define PLAIN 1\n";

}  // namespace

const std::vector<ShaderProgramSource>& shaderPrograms() {
    static const std::vector<ShaderProgramSource> programs = {
        {"lit", kLitVertex, kLitFragment},
        {"decal", kDecal + kLitVertex, kDecal + kLitFragment},
        {"sprite", kSpriteVertex, kSpriteFragment},
        {"plain", kPlain + kLitVertex, kPlain + kLitFragment},
    };
    return programs;
}

const ShaderProgramSource& litShader() { return shaderPrograms()[0]; }
const ShaderProgramSource& decalShader() { return shaderPrograms()[1]; }
const ShaderProgramSource& spriteShader() { return shaderPrograms()[2]; }
const ShaderProgramSource& plainShader() { return shaderPrograms()[3]; }

std::string shaderHeader(GlslDialect dialect) {
    return dialect == GlslDialect::Desktop330 ? "#version 330 core\n"
                                              : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

std::string shaderSource(GlslDialect dialect, const std::string& body) { return shaderHeader(dialect) + body; }

}  // namespace engine
