// The connected-group rule written out literally, as the yardstick for the
// fast search: every call scans all candidates in array order, appends the
// qualifying ones, snapshots the group and calls itself for every member of
// the snapshot; a shared counter cuts the call that brings it to exactly 1000.
// Balls without a finite place take no part.
// Its cost grows far faster than the group; use it only to compare.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>
#include "src/targets/group_search.h"

namespace popshot::reference {

struct LiteralGroupResult {
    std::vector<int> members;  // candidate indices, in discovery order
    bool watchdogFired = false;
    int64_t calls = 0;                // the counter at the end
    std::vector<std::string> errors;  // the lines the rule writes to the engine log
};

class LiteralGroupSearch {
public:
    // `startIndex` is the shot ball's index among the candidates, or -1.
    static LiteralGroupResult run(const GroupCandidate& start, int startIndex,
                                  const std::vector<GroupCandidate>& candidates, bool checkMaterial) {
        LiteralGroupSearch search(start, startIndex, candidates, checkMaterial);
        std::vector<int> group{startIndex};
        search.getSiblings(startIndex, group, true);
        LiteralGroupResult result;
        result.members.assign(group.begin() + 1, group.end());
        result.calls = watchdog;
        result.errors = std::move(search.errors_);
        result.watchdogFired = !result.errors.empty();
        return result;
    }

private:
    LiteralGroupSearch(const GroupCandidate& start, int startIndex, const std::vector<GroupCandidate>& candidates,
                       bool checkMaterial)
        : start_(start), startIndex_(startIndex), candidates_(candidates), checkMaterial_(checkMaterial) {}

    const GroupCandidate& at(int id) const { return id == startIndex_ ? start_ : candidates_[static_cast<size_t>(id)]; }

    void getSiblings(int ball, std::vector<int>& totalSiblings, bool startWatchdog) {
        if (startWatchdog) {
            watchdog = 0;
        } else if (++watchdog == GROUP_SEARCH_WATCHDOG_LIMIT) {
            errors_.push_back("Ball.GetSiblings() watchdog: " + std::to_string(watchdog));
            return;
        }
        const GroupCandidate& b = at(ball);
        if (!hasFinitePlace(b)) return;
        bool appended = false;
        for (int i = 0; i < static_cast<int>(candidates_.size()); ++i) {
            const GroupCandidate& c = candidates_[static_cast<size_t>(i)];
            if (i == ball || !c.exists || !hasFinitePlace(c)) continue;
            if (std::find(totalSiblings.begin(), totalSiblings.end(), i) != totalSiblings.end()) continue;
            if (checkMaterial_ && !sameColourName(b.colour, c.colour)) continue;
            if (engine::distance(b.position, c.position) > (b.scale + c.scale) * GROUP_NEIGHBOUR_FACTOR) continue;
            totalSiblings.push_back(i);
            appended = true;
        }
        if (!appended) return;
        const std::vector<int> snapshot = totalSiblings;
        for (int s : snapshot) getSiblings(s, totalSiblings, false);
    }

    static inline int watchdog = 0;

    const GroupCandidate& start_;
    int startIndex_;
    const std::vector<GroupCandidate>& candidates_;
    bool checkMaterial_;
    std::vector<std::string> errors_;
};

}  // namespace popshot::reference
