#include "src/targets/group_search.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <unordered_map>

namespace popshot {

bool sameColourName(const std::string& a, const std::string& b) {
    return a.find(b) != std::string::npos || b.find(a) != std::string::npos;
}

bool hasFinitePlace(const GroupCandidate& ball) {
    return std::isfinite(ball.position.x) && std::isfinite(ball.position.y) && std::isfinite(ball.position.z) &&
           std::isfinite(ball.scale);
}

namespace {

// Uniform grid over the candidates; a cell is at least as wide as the
// largest neighbour distance, so neighbours are in the 27 cells around. The
// shot ball need not be a candidate, so its size counts too. Balls without a
// finite place are left out.
class Grid {
public:
    Grid(const std::vector<GroupCandidate>& c, const GroupCandidate& shot) {
        float maxScale = hasFinitePlace(shot) ? std::fabs(shot.scale) : 0;
        for (const auto& x : c)
            if (hasFinitePlace(x)) maxScale = std::max(maxScale, std::fabs(x.scale));
        cell_ = std::max(2 * maxScale * GROUP_NEIGHBOUR_FACTOR * 1.001f, 1e-4f);
        for (int i = 0; i < static_cast<int>(c.size()); ++i)
            if (hasFinitePlace(c[i])) cells_[key(cellOf(c[i].position))].push_back(i);
    }

    // Candidates within reach of `p`: a superset of the true neighbours, in
    // no particular order, possibly repeated.
    void near(engine::Vec3 p, std::vector<int>& out) const {
        out.clear();
        auto base = cellOf(p);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz) {
                    auto it = cells_.find(key({base[0] + dx, base[1] + dy, base[2] + dz}));
                    if (it != cells_.end()) out.insert(out.end(), it->second.begin(), it->second.end());
                }
    }

private:
    using Cell = std::array<int64_t, 3>;
    Cell cellOf(engine::Vec3 p) const {
        return {static_cast<int64_t>(std::floor(p.x / cell_)), static_cast<int64_t>(std::floor(p.y / cell_)),
                static_cast<int64_t>(std::floor(p.z / cell_))};
    }
    static uint64_t key(const Cell& c) {
        auto h = [](int64_t v) { return static_cast<uint64_t>(v) * 0x9E3779B97F4A7C15ull; };
        return h(c[0]) ^ (h(c[1]) >> 1) ^ (h(c[2]) << 1) ^ static_cast<uint64_t>(c[2]);
    }
    float cell_;
    std::unordered_map<uint64_t, std::vector<int>> cells_;
};

struct Search {
    Search(const GroupCandidate& s, int index, const std::vector<GroupCandidate>& c, bool check)
        : start(s), startIndex(index), candidates(c), checkMaterial(check) {}
    const GroupCandidate& start;
    int startIndex;
    const std::vector<GroupCandidate>& candidates;
    bool checkMaterial;
    Grid grid{candidates, start};
    GroupSearchResult result;
    std::vector<char> inGroup;
    // Group positions whose neighbours have not all been appended yet.
    std::set<size_t> open;
    std::vector<int> near, found;
    size_t groupSize = 1;  // the shot ball holds position 0

    const GroupCandidate& at(size_t groupPosition) const {
        return groupPosition == 0 ? start : candidates[static_cast<size_t>(result.members[groupPosition - 1])];
    }

    // One scan of the rule for the ball at a group position; true when it
    // appended anything.
    bool scan(size_t groupPosition) {
        const GroupCandidate& ball = at(groupPosition);
        int self = groupPosition == 0 ? startIndex : result.members[groupPosition - 1];
        grid.near(ball.position, near);
        found.clear();
        for (int i : near) {
            const GroupCandidate& c = candidates[static_cast<size_t>(i)];
            if (i == self || !c.exists || inGroup[static_cast<size_t>(i)]) continue;
            if (checkMaterial && !sameColourName(c.colour, ball.colour)) continue;
            float reach = (ball.scale + c.scale) * GROUP_NEIGHBOUR_FACTOR;
            if (engine::distance(ball.position, c.position) > reach) continue;
            found.push_back(i);
        }
        // The rule appends in candidate order.
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        for (int i : found) {
            inGroup[static_cast<size_t>(i)] = 1;
            result.members.push_back(i);
            open.insert(groupSize++);
        }
        open.erase(groupPosition);
        return !found.empty();
    }

    // Counts calls of the recursion; false when the last one is the call
    // the watchdog cuts.
    bool countCalls(int64_t n) {
        if (n <= 0) return true;
        int64_t before = result.calls;
        result.calls += n;
        if (before < GROUP_SEARCH_WATCHDOG_LIMIT && result.calls >= GROUP_SEARCH_WATCHDOG_LIMIT)
            result.watchdogFired = true;
        return result.calls != GROUP_SEARCH_WATCHDOG_LIMIT;
    }

    void run() {
        inGroup.assign(candidates.size(), 0);
        if (startIndex >= 0) inGroup[static_cast<size_t>(startIndex)] = 1;
        open.insert(0);
        if (!hasFinitePlace(start) || !scan(0)) return;
        // Each frame is one loop of the recursion over a snapshot of the group.
        struct Frame {
            size_t end, next;
        };
        std::vector<Frame> stack{{groupSize, 0}};
        while (!stack.empty()) {
            Frame& f = stack.back();
            auto it = open.lower_bound(f.next);
            size_t target = (it == open.end() || *it >= f.end) ? f.end : *it;
            // Calls on members with no unknown neighbour only count.
            countCalls(static_cast<int64_t>(target - f.next));
            f.next = target;
            if (f.next >= f.end) {
                stack.pop_back();
                continue;
            }
            size_t position = f.next++;
            if (!countCalls(1)) continue;
            if (scan(position)) stack.push_back({groupSize, 0});
        }
    }
};

}  // namespace

GroupSearchResult searchGroup(const GroupCandidate& start, int startIndex,
                              const std::vector<GroupCandidate>& candidates, bool checkMaterial, int64_t callsSoFar) {
    Search s(start, startIndex, candidates, checkMaterial);
    s.result.calls = callsSoFar;
    s.run();
    return s.result;
}

}  // namespace popshot
