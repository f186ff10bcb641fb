// How the bot plays: its best, like an ordinary player, or spraying shots
// at the nearest enemy whatever the colour.
#pragma once

namespace popshot::app {

enum class BotSkill { Best, Casual, Spray };

}  // namespace popshot::app
