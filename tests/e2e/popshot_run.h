// Runs the popshot program as a user would and reads what it leaves behind.
#pragma once
#include <filesystem>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

namespace popshot::testing {

struct RunResult {
    int status = -1;  // the exit status, -1 when it did not exit normally
    std::string out, err;
};

// In the source folder, so the default content folder is the real one.
RunResult runPopshot(const std::vector<std::string>& args);

std::string readFile(const std::filesystem::path& path);
// One JSON value per line; a line that does not parse fails the test.
std::vector<nlohmann::json> readTrace(const std::filesystem::path& path);
std::vector<std::string> lines(const std::string& text);

}  // namespace popshot::testing
