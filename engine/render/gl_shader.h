// Compiling and linking GLSL programs in the current context.
#pragma once
#include <string>
#include "engine/render/shader_sources.h"

namespace engine {

struct ShaderBuild {
    unsigned program = 0;  // 0 on failure
    std::string log;       // the compiler's or linker's complaint
};

// Needs a current context of the dialect's kind.
ShaderBuild buildShaderProgram(const ShaderProgramSource& source, GlslDialect dialect);

}  // namespace engine
