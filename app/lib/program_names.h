// What the game is called where the engine shows or keeps something of it:
// the window's title, the data folder, the store file's header and the
// prefix of the errors the browser's frames print.
#pragma once

namespace popshot::app {

inline constexpr const char* WINDOW_TITLE = "Popshot";
// The data folder under $XDG_DATA_HOME or ~/.local/share, and the name the
// store file's header begins with ("popshot-int-store 1"): files already on
// players' devices read as before.
inline constexpr const char* PROGRAM_NAME = "popshot";

}  // namespace popshot::app
