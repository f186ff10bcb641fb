// The connected same-colour group of a shot ball.
//
// The game's rule is a recursion (each call scans every candidate, appends
// the new neighbours, then calls itself again for every member found so
// far), counted by a watchdog that cuts the call that brings the count to
// exactly 1000. This search gives the same members in the same order and
// cuts the same call, without the recursion's cost: neighbours come from a
// spatial grid, membership is a flag per candidate, and the calls the
// recursion would make on members whose neighbours are all known already
// are only counted, not repeated.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "engine/math/vec.h"

namespace popshot {

struct GroupCandidate {
    engine::Vec3 position;
    float scale = 1;     // world scale x: the ball's diameter
    std::string colour;  // material name
    bool exists = true;
};

struct GroupSearchResult {
    std::vector<int> members;  // indices into the candidates, in discovery order
    bool watchdogFired = false;
    int64_t calls = 0;  // watchdog count at the end
};

// Two balls are the same colour when one material name occurs in the other.
bool sameColourName(const std::string& a, const std::string& b);

// A ball whose position or scale is not a finite number (a transform gone
// bad) is in no group and starts none.
bool hasFinitePlace(const GroupCandidate& ball);

// `start` is the shot ball; `startIndex` its index among the candidates, or
// -1 when it is not one of them. The group starts with the shot ball alone.
// `callsSoFar` is the watchdog count before the search (the first scan is
// not counted).
GroupSearchResult searchGroup(const GroupCandidate& start, int startIndex,
                              const std::vector<GroupCandidate>& candidates, bool checkMaterial,
                              int64_t callsSoFar = 0);

inline constexpr int GROUP_SEARCH_WATCHDOG_LIMIT = 1000;
inline constexpr float GROUP_NEIGHBOUR_FACTOR = 0.6f;

}  // namespace popshot
