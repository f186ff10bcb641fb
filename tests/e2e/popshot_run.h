// Runs the popshot program as a user would and reads what it leaves behind.
#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/types.h>
#include <vector>

namespace popshot::testing {

struct RunResult {
    int status = -1;  // the exit status, -1 when it did not exit normally
    std::string out, err;
};

class TempDir;

// The program running in the source folder, so the default content folder
// is the real one; standard output and error go to files read by wait().
class PopshotProcess {
public:
    explicit PopshotProcess(const std::vector<std::string>& args);
    ~PopshotProcess();  // kills it when still running
    PopshotProcess(const PopshotProcess&) = delete;
    PopshotProcess& operator=(const PopshotProcess&) = delete;
    // Holds it still, from the moment this returns until resume().
    void pause();
    void resume();
    RunResult wait();
    pid_t pid() const { return pid_; }

private:
    std::unique_ptr<TempDir> output_;
    pid_t pid_ = -1;
};

// Runs it to the end.
RunResult runPopshot(const std::vector<std::string>& args);

std::string readFile(const std::filesystem::path& path);
// One JSON value per line; a line that does not parse fails the test.
std::vector<nlohmann::json> readTrace(const std::filesystem::path& path);
// The lines of a trace with this event.
std::vector<nlohmann::json> named(const std::vector<nlohmann::json>& trace, const std::string& event);
std::vector<std::string> lines(const std::string& text);

}  // namespace popshot::testing
