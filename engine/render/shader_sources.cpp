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
//
// Everything that is the same over a mesh (the light, the instance colour
// times ambient and light colour, the fog) is worked out per vertex and
// handed on as flat inputs: reading uniforms per pixel cost a software
// rasteriser as much again as the lighting itself. The flat inputs are
// packed four to a slot, since every slot costs a triangle's setup. The eye
// vector is linear over a triangle, so it interpolates exactly; one inverse
// square root of it gives both the direction to the eye and the fog's
// distance.
const char* LIT_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec3 vNormal;
out vec3 vEye;
out vec2 vUv;
out float vFront;
flat out vec4 vAmbientColor;  // instance colour times ambient; the instance's alpha
flat out vec4 vLitColor;      // instance colour times light colour; fog per unit of distance
flat out vec4 vToLight;       // towards the light; fog at distance 0
flat out vec3 vShineColor;    // the highlight's colour
flat out vec3 vFogColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    mat3 linear = mat3(model);
    vec3 scale2 = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
    vec3 normal = linear * (aNormal / max(scale2, vec3(1e-8)));
    vNormal = normal * inversesqrt(max(dot(normal, normal), 1e-16));
    vec4 world = model * vec4(aPosition, 1.0);
    vEye = uCameraPosition - world.xyz;
#ifdef DECAL
    vUv = vec2(0.5 - aPosition.x, 0.5 + aPosition.y);
#else
    vUv = aUv;
#endif
    vFront = aNormal.z;
    vAmbientColor = vec4(aColor.rgb * uAmbient, aColor.a);
    vLitColor = vec4(aColor.rgb * uLightColor, uFogRange.y);
    vToLight = vec4(-uLightDirection, -uFogRange.x * uFogRange.y);
    vShineColor = 0.35 * uLightColor;
    vFogColor = uFogColor;
    gl_Position = uViewProjection * world;
}
)";

const char* LIT_FRAGMENT = R"(
in vec3 vNormal;
in vec3 vEye;
in vec2 vUv;
in float vFront;
flat in vec4 vAmbientColor;
flat in vec4 vLitColor;
flat in vec4 vToLight;
flat in vec3 vShineColor;
flat in vec3 vFogColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#ifdef DECAL
    if (vFront <= 0.0 || vUv.x < 0.0 || vUv.x > 1.0 || vUv.y < 0.0 || vUv.y > 1.0) discard;
#endif
    vec3 n = normalize(vNormal);
    vec3 toLight = vToLight.xyz;
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 rgb = vAmbientColor.rgb + vLitColor.rgb * diffuse;
    float alpha = vAmbientColor.a;
#ifndef PLAIN
    vec4 texel = texture(uTexture, vUv);
    rgb *= texel.rgb;
    alpha *= texel.a;
#endif
    float eyeSquared = dot(vEye, vEye);
    float toEyeScale = inversesqrt(max(eyeSquared, 1e-12));
#ifndef DECAL  // the mesh under a decal has the highlight
    vec3 halfway = toLight + vEye * toEyeScale;
    float h = max(dot(n, halfway), 0.0) * inversesqrt(max(dot(halfway, halfway), 1e-12));
    // The highlight's power of 32 by five squarings: a general pow() costs a
    // software rasteriser several times as much.
    h *= h;
    h *= h;
    h *= h;
    h *= h;
    h *= h;
    if (diffuse > 0.0) rgb += vShineColor * h;
#endif
    float fog = clamp(eyeSquared * toEyeScale * vLitColor.a + vToLight.w, 0.0, 1.0);
    fragColor = vec4(mix(rgb, vFogColor, fog), alpha);
}
)";

const char* SPRITE_VERTEX = R"(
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

// The plain variant is for sprites without a texture (the sky, plain
// panels, trails): the colour alone, as the white texel would give it.
const char* SPRITE_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#ifdef PLAIN
    fragColor = vColor;
#else
    fragColor = vColor * texture(uTexture, vUv);
#endif
}
)";

const std::string DECAL = "#define DECAL 1\n";
const std::string PLAIN = "#define PLAIN 1\n";

}  // namespace

const std::vector<ShaderProgramSource>& shaderPrograms() {
    static const std::vector<ShaderProgramSource> programs = {
        {"lit", LIT_VERTEX, LIT_FRAGMENT},
        {"decal", DECAL + LIT_VERTEX, DECAL + LIT_FRAGMENT},
        {"sprite", SPRITE_VERTEX, SPRITE_FRAGMENT},
        {"plain", PLAIN + LIT_VERTEX, PLAIN + LIT_FRAGMENT},
        {"plain sprite", PLAIN + SPRITE_VERTEX, PLAIN + SPRITE_FRAGMENT},
    };
    return programs;
}

const ShaderProgramSource& litShader() { return shaderPrograms()[0]; }
const ShaderProgramSource& decalShader() { return shaderPrograms()[1]; }
const ShaderProgramSource& spriteShader() { return shaderPrograms()[2]; }
const ShaderProgramSource& plainShader() { return shaderPrograms()[3]; }
const ShaderProgramSource& plainSpriteShader() { return shaderPrograms()[4]; }

std::string shaderHeader(GlslDialect dialect) {
    return dialect == GlslDialect::Desktop330 ? "#version 330 core\n"
                                              : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

std::string shaderSource(GlslDialect dialect, const std::string& body) { return shaderHeader(dialect) + body; }

}  // namespace engine
