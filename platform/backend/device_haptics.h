// The vibration of the device the game runs on: the browser's vibration
// interface in the web build, SDL's haptic API on the desktop. Null when
// the device has nothing that vibrates. Its caller includes
// engine/haptics/haptics.h: every module that draws sees the back end's
// declarations, and only those that list engine_haptics see the interface.
#pragma once
#include <memory>

namespace engine {

class Haptics;

std::unique_ptr<Haptics> openDeviceHaptics();

}  // namespace engine
