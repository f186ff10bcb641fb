// How the bot plays: its best, like an ordinary player, spraying shots at
// the nearest enemy whatever the colour, or as a person who knows only the
// screen.
#pragma once

namespace popshot::app {

enum class BotSkill { Best, Casual, Spray, Person };

}  // namespace popshot::app
