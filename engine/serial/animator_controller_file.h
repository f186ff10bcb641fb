// An animator controller read from a content folder by name
// ("anim/enemy.controller.json"), for tools and tests that want one without
// loading a scene; the scene loader reads controllers as it reads every
// other asset. Errors name the file as the content folder does.
#pragma once
#include <string>
#include "engine/anim/animator_controller_loader.h"
#include "engine/serial/content_dir.h"

namespace engine::serial {

ControllerLoad readAnimatorController(const ContentDir& content, const std::string& name);

}  // namespace engine::serial
