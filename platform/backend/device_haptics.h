// The vibration of the device the game runs on: the browser's vibration
// interface in the web build, SDL's haptic API on the desktop. Null when
// the device has nothing that vibrates.
#pragma once
#include <memory>
#include "engine/haptics/haptics.h"

namespace engine {

std::unique_ptr<Haptics> openDeviceHaptics();

}  // namespace engine
