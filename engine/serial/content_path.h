// Paths written in content files. They name files relative to the content
// directory, without extension, with '/' between folders ("textures/faces/happy").
#pragma once
#include <string>

namespace engine::serial {

// Why `path` may not be used, or empty when it is fine. A content path can
// never leave the content directory: absolute paths, drive letters,
// backslashes and ".." segments are refused.
std::string contentPathProblem(const std::string& path);

// "textures/faces/happy" -> "happy"; "ui/panel.sprite.json" -> "panel".
std::string fileStem(const std::string& path);

}  // namespace engine::serial
