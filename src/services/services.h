// The platform services the game talks to: the publisher analytics service,
// the persistent integer store, the two ad networks and the device's
// vibration. The driver installs them before the scene is loaded; tests
// install fakes.
#pragma once

namespace services {
class AnalyticsService;
namespace kestrel {
class KestrelSdk;
}
namespace heron {
class HeronSdk;
}
}  // namespace services
namespace engine {
class IntStore;
class Haptics;
}  // namespace engine

namespace popshot {

struct GameServices {
    services::AnalyticsService* analytics = nullptr;
    engine::IntStore* store = nullptr;
    services::kestrel::KestrelSdk* kestrel = nullptr;
    services::heron::HeronSdk* heron = nullptr;
    engine::Haptics* haptics = nullptr;  // none: no vibration
    static GameServices& current();
};

}  // namespace popshot
