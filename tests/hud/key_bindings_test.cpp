// The desktop's keys switch the same settings as the pause panel's buttons.
#include "app/lib/key_bindings.h"
#include <gtest/gtest.h>

namespace popshot {
namespace {

TEST(KeyBindings, MSwitchesTheSoundAndCTheSymbolsAndNoOtherKeyDoesAnything) {
    EXPECT_EQ(app::settingToggledBy(SDLK_m), Setting::Sound);
    EXPECT_EQ(app::settingToggledBy(SDLK_c), Setting::ColourBlindSymbols);
    for (SDL_Keycode other : {SDLK_x, SDLK_v, SDLK_SPACE, SDLK_ESCAPE, SDLK_UNKNOWN})
        EXPECT_EQ(app::settingToggledBy(other), std::nullopt) << "key " << other;
}

}  // namespace
}  // namespace popshot
