/*
 * Passes the request to SdlHaptics::open() and hands its result to the caller.
 */
#include "platform/backend/device_haptics.h"
#include "engine/haptics/sdl_haptics.h"

namespace engine {

std::unique_ptr<Haptics> openDeviceHaptics() { return SdlHaptics::open(); }

}  // namespace engine
