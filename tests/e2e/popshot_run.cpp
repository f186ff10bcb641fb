#include "tests/e2e/popshot_run.h"
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include "tests/support/game_fixture.h"

namespace popshot::testing {

namespace {
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
}  // namespace

RunResult runPopshot(const std::vector<std::string>& args) {
    TempDir output;
    std::string command = "cd " + quoted(POPSHOT_SOURCE_DIR) + " && exec " + quoted(POPSHOT_BINARY);
    for (const std::string& a : args) command += " " + quoted(a);
    command += " >" + quoted((output.path() / "out").string()) + " 2>" + quoted((output.path() / "err").string());
    int raw = std::system(command.c_str());
    RunResult r;
    r.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readFile(output.path() / "out");
    r.err = readFile(output.path() / "err");
    return r;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<nlohmann::json> readTrace(const std::filesystem::path& path) {
    std::vector<nlohmann::json> trace;
    int number = 0;
    for (const std::string& line : lines(readFile(path))) {
        ++number;
        nlohmann::json value = nlohmann::json::parse(line, nullptr, false);
        EXPECT_TRUE(value.is_object()) << path << ":" << number << ": " << line;
        if (value.is_object()) trace.push_back(std::move(value));
    }
    return trace;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

}  // namespace popshot::testing
