/*
 * Runs each piece of work to its end inside start() and queues the result, so next() hands results
 * back in starting order without waiting. An exception from the work leaves start() and queues
 * nothing.
 */
#include <deque>
#include "app/lib/child_runs.h"

namespace popshot::app {

struct ChildRuns::State {
    std::deque<ChildResult> done;
};

ChildRuns::ChildRuns() : state_(std::make_unique<State>()) {}

ChildRuns::~ChildRuns() = default;

int ChildRuns::coresAvailable() { return 1; }

void ChildRuns::start(int id, const std::function<std::string()>& work) {
    ChildResult result;
    result.id = id;
    result.text = work();
    state_->done.push_back(std::move(result));
}

int ChildRuns::pending() const { return static_cast<int>(state_->done.size()); }

ChildResult ChildRuns::next() {
    ChildResult result = std::move(state_->done.front());
    state_->done.pop_front();
    return result;
}

}  // namespace popshot::app
