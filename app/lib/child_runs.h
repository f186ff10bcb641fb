// Work run in child processes of this program, as many at once as asked,
// each handing back one text. Where there are no child processes (the
// browser), each piece of work runs in this process when it is started.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace popshot::app {

struct ChildResult {
    int id = 0;
    std::string text;     // what the work returned
    std::string failure;  // why there is no text: the child crashed or gave none
};

class ChildRuns {
public:
    ChildRuns();
    ~ChildRuns();  // waits for the children still running
    ChildRuns(const ChildRuns&) = delete;
    ChildRuns& operator=(const ChildRuns&) = delete;

    // The cores this process may run on (a `taskset` narrows them).
    static int coresAvailable();
    void start(int id, const std::function<std::string()>& work);
    // Started and not handed back yet.
    int pending() const;
    // Waits for a piece of work to end and hands it back; only while pending.
    ChildResult next();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace popshot::app
