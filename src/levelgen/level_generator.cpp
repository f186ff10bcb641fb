/*
 * Turns one checked plan into the scene data of a level, a tree of JSON objects under a single
 * root that carries the Level component. The plan's stops are first walked into a route of
 * absolute points, and the player, road, waves, scenery and finish are then placed from that
 * route. Small builders return pieces of JSON that the larger ones nest. Pieces refer to each
 * other as "#" and an id, so an id and its references have to change together. The balls found in
 * a figure's prefab decide which colour overrides its instances get.
 */
#include "src/levelgen/level_generator.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include "src/levelgen/plan_check.h"

namespace popshot::levelgen {

namespace {

using Json = nlohmann::json;

constexpr double PI = 3.14159265358979323846;
constexpr double DEG_TO_RAD = PI / 180.0;
constexpr double RAD_TO_DEG = 180.0 / PI;
// How far past the last stop the route ends, and how far the road runs on
// past the end, where the enemies come from.
constexpr double ROUTE_TAIL = 12;
constexpr double ROAD_RUN_OUT = 40;
constexpr int ROAD_WIDTH = 10;
// The least time an enemy left alone takes to walk from its place to the
// player, in seconds: a figure walks at half its speed in units a second.
constexpr double LEAST_WALK = 14.5;

// `v` rounded to `places` decimals the way the committed files were: to
// the nearest decimal of the exact binary value, ties to even.
double roundTo(double v, int places) {
    char buf[64];
    // An exact tie such as 0.0625 at 3 places gives 0.062, while 0.1875 gives 0.188. A tiny
    // negative value keeps its sign, so -0.0001 comes back as -0.0.
    std::snprintf(buf, sizeof buf, "%.*f", places, v);
    return std::strtod(buf, nullptr);
}

// A whole number written as an integer, any other as a float: how a number
// a designer wrote in a plan goes into the scene data.
Scene plain(double v) {
    // 5.0 becomes 5 and 2.5 stays as it is. The bound keeps the cast well inside the range of
    // int64_t, and infinity or NaN fails the test and stays a float.
    if (v == std::floor(v) && std::abs(v) < 1e15) return static_cast<int64_t>(v);
    return v;
}

Scene round3(const Scene& v) {
    // Integers pass untouched, so a height given as 0 is still written as 0 and not as 0.0.
    if (!v.is_number_float()) return v;
    return roundTo(v.get<double>(), 3);
}

struct Vec {
    double x = 0, y = 0, z = 0;
};

// A point whose height is written as an integer when the plan gave one.
Scene point(const Vec& p, const Scene& y) { return Scene::array({p.x, y, p.z}); }
Scene point(const Vec& p) { return Scene::array({p.x, p.y, p.z}); }

// What an object in the scene is made of, filled in by name at each call. An unset member is left
// out of the JSON by obj().
struct Obj {
    std::string name;
    Scene components = Scene::array();
    Scene children = Scene::array();
    std::optional<Scene> position, rotation, scale;
    std::string id;
    bool active = true;
};

// Writes only what differs from the defaults: no id when it is empty, "active" only when false,
// and a transform only when one of its parts is set. Positions are rounded to 3 decimals here, but
// rotation and scale go out as given, so a caller that wants those rounded does it first.
Scene obj(const Obj& o) {
    Scene out = {{"name", o.name}};
    if (!o.id.empty()) out["id"] = o.id;
    if (!o.active) out["active"] = false;
    Scene t = Scene::object();
    if (o.position) {
        Scene p = Scene::array();
        for (const auto& v : *o.position) p.push_back(round3(v));
        t["position"] = p;
    }
    if (o.rotation) t["rotation"] = *o.rotation;
    if (o.scale) t["scale"] = *o.scale;
    if (!t.empty()) out["transform"] = t;
    if (!o.components.empty()) out["components"] = o.components;
    if (!o.children.empty()) out["children"] = o.children;
    return out;
}

Scene comp(const std::string& type, const std::string& id, Scene fields = Scene::object()) {
    Scene c = {{"type", type}};
    if (!id.empty()) c["id"] = id;
    if (!fields.empty()) c["fields"] = std::move(fields);
    return c;
}

Scene meshRenderer(const std::string& shape, const std::string& material) {
    return comp("MeshRenderer", "", {{"mesh", shape}, {"materials", {material}}});
}

Scene mesh(const std::string& name, const std::string& shape, const std::string& material,
           std::optional<Scene> position, std::optional<Scene> scale, std::optional<Scene> rotation = std::nullopt) {
    return obj({.name = name,
                .components = Scene::array({meshRenderer(shape, material)}),
                .position = std::move(position),
                .rotation = std::move(rotation),
                .scale = std::move(scale)});
}

// A soft dark disc on the ground under the player (the plane mesh is 10
// units wide), stretched front to back by `length`.
Scene shadow(double diameter, double parentScale = 1.0, double height = 0.0, double length = 1.0) {
    // Dividing by parentScale cancels the scale of the object the shadow hangs under, for its size
    // and its lift alike. The player's shadow of 1.6 with a parent scale of 1 gets a plane scale
    // of 0.16. The lift of 0.03 puts it above the road, whose top lies at 0.01.
    double size = diameter / (10 * parentScale);
    return mesh("Shadow", "Plane", "materials/Shadow", Scene::array({0, height + 0.03 / parentScale, 0}),
                Scene::array({size, 1, roundTo(size * length, 4)}));
}

Scene ball(const std::string& id, Scene scale) {
    return {{"prefab", "prefabs/Ball"},
            {"id", id},
            {"name", id},
            {"transform", {{"position", Scene::array({0, 0, 0})}, {"scale", std::move(scale)}}}};
}

// Euler angles that turn a capsule's long (y) axis along `d`.
Scene aimedAlong(const Vec& d) {
    // The x angle tilts the axis away from straight up and the y angle turns it to the side `d`
    // points to. Straight up gives 0 and 0, straight ahead along z gives 90 and 0. `d` must not be
    // zero, or the division has no result.
    double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return Scene::array(
        {roundTo(std::acos(d.y / length) * RAD_TO_DEG, 2), roundTo(std::atan2(d.x, d.z) * RAD_TO_DEG, 2), 0});
}

// A capsule stretched from `a` to `b`, centred halfway between them. Its y scale is half the
// distance, as the mesh is taken to be 2 units long: a leg from height 0.12 to 0.75 is 0.63 long
// and gets centre 0.435 and scale 0.315. The two points must differ, because aimedAlong divides by
// the distance.
Scene limb(const std::string& name, const std::string& material, const Vec& a, const Vec& b, double thickness) {
    Vec d{b.x - a.x, b.y - a.y, b.z - a.z};
    double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return mesh(name, "Capsule", material,
                Scene::array({roundTo((a.x + b.x) / 2, 3), roundTo((a.y + b.y) / 2, 3), roundTo((a.z + b.z) / 2, 3)}),
                Scene::array({thickness, roundTo(length / 2, 3), thickness}), aimedAlong(d));
}

Scene playerObject(const Vec& start, double heading) {
    // The camera behind the player looks past the body's right side: there
    // are the gun, the loaded ball at its muzzle and the next three in a row.
    Scene slots = Scene::array();
    // The ball at the muzzle is scaled by 2 inside a slot of 0.3, which makes 0.6, twice the size
    // of the waiting ones.
    slots.push_back(obj({.name = "Slot0",
                         .children = Scene::array({ball("mag0", 2)}),
                         .position = Scene::array({0, 0, 0.9}),
                         .scale = 0.3,
                         .id = "Slot0"}));
    // The waiting balls line up backwards along the gun, at z 0.28, -0.06 and -0.4 for slots 1 to
    // 3.
    for (int i = 1; i < 4; ++i) {
        std::string name = "Slot" + std::to_string(i);
        slots.push_back(obj({.name = name,
                             .children = Scene::array({ball("mag" + std::to_string(i), 1.0)}),
                             .position = Scene::array({0.32, -0.08, 0.62 - 0.34 * i}),
                             .scale = 0.3,
                             .id = name}));
    }
    // In the gun's frame: the shoulders of the body standing to the left, the
    // grip and the fore grip where the hands hold the gun.
    Vec rightShoulder{-0.33, 0.02, -0.3}, leftShoulder{-0.85, 0.02, -0.3};
    // The hand spheres below repeat these two positions as plain numbers, so moving a grip means
    // moving its hand too. The shoulders depend on where the gun hangs: with the gun at (0.3,
    // 1.35, 0.3) they land at x -0.03 and -0.55 in the player's frame, on either side of the body
    // at -0.3. If the gun moves, they have to be shifted back by as much.
    Vec grip{0, -0.2, 0.0}, foreGrip{-0.04, -0.16, 0.4};
    Scene model = obj(
        {.name = "Model",
         .children = Scene::array({
             mesh("Receiver", "Box", "materials/Gun", Scene::array({0, -0.17, 0.12}), Scene::array({0.2, 0.2, 0.56})),
             mesh("Barrel", "Cylinder", "materials/GunTrim", Scene::array({0, -0.14, 0.5}),
                  Scene::array({0.13, 0.1, 0.13}), Scene::array({90, 0, 0})),
             mesh("Stock", "Box", "materials/GunTrim", Scene::array({0, -0.22, -0.22}),
                  Scene::array({0.16, 0.22, 0.2})),
         })});
    Scene sway = obj({.name = "Sway",
                      .children = Scene::array({
                          model,
                          obj({.name = "Muzzle", .position = Scene::array({0, 0, 0.95}), .id = "muzzle"}),
                          limb("RightArm", "materials/PlayerBody", rightShoulder, grip, 0.17),
                          limb("LeftArm", "materials/PlayerBody", leftShoulder, foreGrip, 0.17),
                          mesh("RightHand", "Sphere", "materials/PlayerSkin", Scene::array({0, -0.2, 0.0}), 0.17),
                          mesh("LeftHand", "Sphere", "materials/PlayerSkin", Scene::array({-0.04, -0.16, 0.4}), 0.17),
                      }),
                      .id = "sway"});
    // The slots hang beside Sway and not inside it. Whatever moves Sway carries the model, the
    // arms and the muzzle along, but not the loaded balls.
    Scene gunChildren = Scene::array({sway});
    for (auto& s : slots) gunChildren.push_back(s);
    Scene gun = obj({.name = "Gun", .children = gunChildren, .position = Scene::array({0.3, 1.35, 0.3}), .id = "gun"});
    Scene body = obj({.name = "Body",
                      .children = Scene::array({
                          limb("LeftLeg", "materials/PlayerLegs", {-0.15, 0.12, 0}, {-0.15, 0.75, 0}, 0.24),
                          limb("RightLeg", "materials/PlayerLegs", {0.15, 0.12, 0}, {0.15, 0.75, 0}, 0.24),
                          mesh("Torso", "Capsule", "materials/PlayerBody", Scene::array({0, 1.08, 0}),
                               Scene::array({0.58, 0.4, 0.4})),
                          mesh("Head", "Sphere", "materials/PlayerSkin", Scene::array({0, 1.74, 0}), 0.44),
                          mesh("Hair", "Sphere", "materials/PlayerHair", Scene::array({0, 1.81, -0.04}),
                               Scene::array({0.47, 0.34, 0.46})),
                      }),
                      .position = Scene::array({-0.3, 0, 0})});
    // These components find each other through their ids. "playerPath" is not made here but by
    // generateLevel, which also refers to "playerComp" from the Level component. The collider's
    // centre at 0.9 with a height of 1.8 makes it stand on the ground.
    Scene components = Scene::array({
        comp("Rigidbody", "playerBody", {{"isKinematic", true}, {"useGravity", false}}),
        comp("CapsuleCollider", "", {{"radius", 0.4}, {"height", 1.8}, {"center", Scene::array({-0.35, 0.9, 0})}}),
        comp("PathFollower", "playerFollower", {{"pathFollowerCharacter", "#playerComp"}, {"path", "#playerPath"}}),
        comp("Player", "playerComp",
             {{"gun", "#gun"},
              {"gunObject", "#sway"},
              {"ballPrefab", "prefabs/Ball"},
              {"bulletPoints", {"#Slot0", "#Slot1", "#Slot2", "#Slot3"}},
              {"shootStartPoint", "#muzzle"},
              {"myAnimator", "#playerAnim"}}),
        comp("Animator", "playerAnim", {{"controller", "anim/player"}}),
    });
    Scene shadowSpot =
        obj({.name = "ShadowSpot", .children = Scene::array({shadow(1.6)}), .position = Scene::array({-0.25, 0, 0})});
    return obj({.name = "Player",
                .components = components,
                .children = Scene::array({body, gun, shadowSpot}),
                .position = point(start),
                .rotation = Scene::array({0, heading, 0}),
                .id = "player"});
}

// One point of the player's route. The heading is that of the leg leading to the point, and the
// flag is the name of the PathElement field that waypoint() sets to true.
struct RoutePoint {
    Vec at;
    std::string flag;  // isStart, isMiddle, isShooting, isEnd
    double heading = 0;
};

struct Frame {
    Vec forward, right;
};

// Unit vectors on the ground for a heading in degrees. Heading 0 looks along +z with +x on the
// right, and heading 90 looks along +x with -z on the right.
Frame frameOf(double heading) {
    double a = heading * DEG_TO_RAD;
    return {{std::sin(a), 0.0, std::cos(a)}, {std::cos(a), 0.0, -std::sin(a)}};
}

// The point `x` to the right and `z` ahead of a stop facing `heading`.
Vec placed(const Vec& stop, double heading, double x, double z, double y = 0.0) {
    // Only the stop's x and z are used; the height is `y` alone. For a stop at (0, 0, 10) with
    // heading 90, 2 to the right and 5 ahead is (5, y, 8).
    Frame f = frameOf(heading);
    return {stop.x + x * f.right.x + z * f.forward.x, y, stop.z + x * f.right.z + z * f.forward.z};
}

double rounded3(double v) { return roundTo(v, 3); }

// The start, a middle point on every leg that turns, each stop, the end.
std::vector<RoutePoint> routeThrough(const Json& stops) {
    // Each stop is a turn in degrees, relative to the leg before, and a length. Stops [0, 20] and
    // [90, 10] give a start at (0, 0), a stop at (0, 20), a middle point at (5, 20), a stop at
    // (10, 20) and the end at (22, 20), written as x and z.
    double heading = 0.0;
    Vec here;
    std::vector<RoutePoint> points = {{here, "isStart", heading}};
    for (const auto& stop : stops) {
        double turn = stop[0].get<double>(), length = stop[1].get<double>();
        heading = std::fmod(heading + turn, 360.0);
        // fmod keeps the sign, so a turn of -90 from heading 0 gives -90 and is brought to 270
        // here.
        if (heading < 0) heading += 360.0;
        Vec forward = frameOf(heading).forward;
        Vec middle{here.x + forward.x * length * 0.5, 0.0, here.z + forward.z * length * 0.5};
        // `here` is carried on unrounded. Only the stored points are rounded, so rounding errors
        // do not add up along a long route.
        here = {here.x + forward.x * length, 0.0, here.z + forward.z * length};
        if (turn != 0) points.push_back({{rounded3(middle.x), 0.0, rounded3(middle.z)}, "isMiddle", heading});
        points.push_back({{rounded3(here.x), 0.0, rounded3(here.z)}, "isShooting", heading});
    }
    Vec forward = frameOf(heading).forward;
    points.push_back({{rounded3(here.x + forward.x * ROUTE_TAIL), 0.0, rounded3(here.z + forward.z * ROUTE_TAIL)},
                      "isEnd",
                      heading});
    return points;
}

// Without a flag the component's fields stay empty, and comp() then leaves them out altogether.
Scene waypoint(const std::string& name, Scene position, const std::string& flag = "") {
    Scene fields = Scene::object();
    if (!flag.empty()) fields[flag] = true;
    return obj({.name = name, .components = Scene::array({comp("PathElement", "", fields)}), .position = position});
}

// One strip of road per leg of the route, each half a road's width longer
// at both ends so the corners are covered, and a last strip that runs on
// past the end of the route.
Scene road(const std::vector<RoutePoint>& route) {
    // The route has at least a start and an end, so there are two points to read even without
    // stops. The end lies ROUTE_TAIL beyond the point before it, so the length divided by below is
    // not zero.
    const Vec& last = route.back().at;
    const Vec& before = route[route.size() - 2].at;
    double dx = last.x - before.x, dz = last.z - before.z;
    double length = std::hypot(dx, dz);
    Vec beyond{last.x + dx / length * ROAD_RUN_OUT, 0, last.z + dz / length * ROAD_RUN_OUT};
    Scene pieces = Scene::array();
    for (size_t i = 0; i < route.size(); ++i) {
        const Vec& a = route[i].at;
        // The last point has no successor and gets the run-out as its leg, so there are as many
        // strips as points. A leg with a middle point is covered by two strips. Each strip is 1
        // thick and centred at -0.49, which puts its top at 0.01, and a leg of 20 becomes a strip
        // of 30.
        const Vec& b = i + 1 < route.size() ? route[i + 1].at : beyond;
        double ex = b.x - a.x, ez = b.z - a.z;
        pieces.push_back(obj({.name = "Road" + std::to_string(i),
                              .components = Scene::array({meshRenderer("Box", "materials/Road")}),
                              .position = Scene::array({(a.x + b.x) / 2, -0.49, (a.z + b.z) / 2}),
                              .rotation = Scene::array({0, rounded3(std::atan2(ex, ez) * RAD_TO_DEG), 0}),
                              .scale = Scene::array({ROAD_WIDTH, 1, rounded3(std::hypot(ex, ez) + ROAD_WIDTH)})}));
    }
    return obj({.name = "Road", .children = pieces});
}

// Grass under the whole route wherever it turns, a hair below the main
// scene's ground so that the two never fight over a pixel.
Scene field() {
    // Centred at -0.52 and 1 thick, so the grass ends at -0.02, below the top of the road.
    return mesh("Field", "Box", "materials/Ground", Scene::array({0, -0.52, 0}), Scene::array({400, 1, 400}));
}

Scene wall(Scene position, Scene rotation, Scene scale) {
    return {
        {"prefab", "prefabs/Wall"},
        {"transform",
         {{"position", std::move(position)}, {"rotation", {0, std::move(rotation), 0}}, {"scale", std::move(scale)}}}};
}

Scene tree(const std::string& name, const Vec& at, bool spin, bool bob) {
    Scene leaves = Scene::array({meshRenderer("Sphere", "materials/Tree")});
    // One script does both movements, so it is added once if either is wanted. Its startScale
    // equals the scale of 3 the leaves are drawn with below; changing one alone would make a
    // bobbing tree jump in size when it starts.
    if (spin || bob)
        leaves.push_back(comp("AnimationScript", "",
                              {{"isAnimated", true},
                               {"isRotating", spin},
                               {"rotationAngle", {0, 30, 0}},
                               {"rotationSpeed", 1},
                               {"isScaling", bob},
                               {"startScale", {3, 3, 3}},
                               {"endScale", {3.3, 3.6, 3.3}},
                               {"scaleSpeed", 1.5},
                               {"scaleRate", 1.2}}));
    return obj(
        {.name = name,
         .children = Scene::array(
             {mesh("Trunk", "Cylinder", "materials/Trunk", Scene::array({0, 1.5, 0}), Scene::array({0.5, 1.5, 0.5})),
              obj({.name = "Leaves", .components = leaves, .position = Scene::array({0, 4, 0}), .scale = 3})}),
         .position = point(at)});
}

Scene plainArray(const Json& values) {
    Scene out = Scene::array();
    for (const auto& v : values) out.push_back(plain(v.get<double>()));
    return out;
}

// A shooting point of the route without its flag. Waves and scenery are placed from these, and the
// position in the list is the stop's number in the plan.
struct Stop {
    Vec at;
    double heading;
};

Scene scenery(const Json& piece, const std::vector<Stop>& stops) {
    // The stop number counts from 0 and must lie inside the list, as the index is not checked
    // here.
    const Stop& stop = stops[piece["stop"].get<size_t>()];
    double x = piece["at"][0].get<double>(), z = piece["at"][1].get<double>();
    // Tree, crate and wall are picked by name, and whatever is left is built as a gliding stone,
    // which needs a name and an offset in the plan. A tree ignores the integer form of the height,
    // while the others write a whole number without decimals.
    std::string kind = piece["kind"];
    bool hasY = piece.contains("y");
    double y = hasY ? piece["y"].get<double>() : 0.0;
    Vec at = placed(stop.at, stop.heading, x, z, y);
    Scene height = hasY ? plain(y) : Scene(0.0);
    if (kind == "tree") return tree(piece["name"], at, piece.value("spin", false), piece.value("bob", false));
    if (kind == "crate") return {{"prefab", "prefabs/Crate"}, {"transform", {{"position", point(at, height)}}}};
    // Turned a quarter from the stop's heading, so the wall's width runs along the line of sight.
    // The walls of a wave take the heading itself and stand across it.
    if (kind == "wall")
        return wall(point(at, height), stop.heading + 90, Scene::array({plain(piece["width"].get<double>()), 4, 1}));
    // A gliding stone.
    return obj({.name = piece["name"],
                .components = Scene::array(
                    {meshRenderer("Box", "materials/Stone"),
                     comp("MotionTween", "", {{"moveOffset", plainArray(piece["offset"])}, {"duration", 2.5}})}),
                .position = point(at, height),
                .scale = Scene::array({2, 0.6, 2})});
}

// Builds the overrides that paint a figure's balls, keyed by the path of each ball inside the
// prefab. `colours` must not be empty, since its size is a divisor.
Scene partColours(const std::vector<FigureBall>& balls, const Json& colours) {
    Scene overrides = Scene::object();
    for (const auto& b : balls) {
        auto part = std::find(FIGURE_PARTS.begin(), FIGURE_PARTS.end(), b.part) - FIGURE_PARTS.begin();
        // Colours are dealt out by the part's place in FIGURE_PARTS and start over when they run
        // out: with 3 colours, the part at index 4 gets colour 1. The order of that list therefore
        // decides how a figure looks.
        std::string material = "materials/" + colours[static_cast<size_t>(part) % colours.size()].get<std::string>();
        // An override replaces the whole list of materials, so a ball with a face has to name the
        // face again after its colour.
        overrides[b.path + "/Mesh:MeshRenderer"] = {
            {"materials", b.face ? Scene::array({material, "materials/Face"}) : Scene::array({material})}};
    }
    return overrides;
}

// A figure walks 4 units straight ahead (a follower keeps its own heading
// until it has left a waypoint), then straight to the stop; no figure left
// alone reaches the player in less than LEAST_WALK seconds.
void addFigure(Scene& into, const Json& figure, int w, int e, const Stop& stop, double pace, const FigureKinds& kinds) {
    std::string kind = figure["kind"];
    double x = figure["at"][0].get<double>(), z = figure["at"][1].get<double>();
    Vec forward = frameOf(stop.heading).forward;
    Vec here = placed(stop.at, stop.heading, x, z);
    std::string pathId = "w" + std::to_string(w) + "e" + std::to_string(e) + "path";
    // Minus forward, because the figure comes towards the stop. For a stop at (0, 0, 20) with
    // heading 0 and a figure at [5, 40], the figure starts at z 60 and its first waypoint is at z
    // 56.
    Vec ahead{here.x - 4 * forward.x, 0, here.z - 4 * forward.z};
    // The sideways offset shrinks to 8 percent, so figures converge on the player without all
    // ending on one spot: a figure 5 to the right ends 0.4 to the right.
    Vec target = placed(stop.at, stop.heading, x * 0.08, FIGURE_WAY_END);
    Scene ways = Scene::array({waypoint("E0", point(ahead, 0))});
    // t is 0.5 and then 1, giving a waypoint halfway and one at the target itself.
    for (int k = 1; k < 3; ++k) {
        double t = k / 2.0;
        ways.push_back(
            waypoint("E" + std::to_string(k), Scene::array({ahead.x + (target.x - ahead.x) * t, 0 + (target.y - 0) * t,
                                                            ahead.z + (target.z - ahead.z) * t})));
    }
    std::string suffix = std::to_string(w) + "_" + std::to_string(e);
    // The route is added beside the figure and not under it, so its waypoints stay put while the
    // figure walks. Wave and figure number together keep the id unique in the level.
    into.push_back(
        obj({.name = "Route" + suffix, .components = Scene::array({comp("Path", pathId)}), .children = ways}));

    double way = z - FIGURE_WAY_END;
    // The cap follows from walking at half of forwardSpeed: over a way of 29, 2 * 29 / 14.5 allows
    // at most 4, so a planned 5 becomes 4 and a 3 stays. The way is measured straight ahead, which
    // is never longer than the real walk. `z` must be beyond FIGURE_WAY_END, or the speed would be
    // zero or negative.
    double speed = roundTo(std::min(figure["speed"].get<double>() * pace, 2 * way / LEAST_WALK), 3);
    std::string id = kind + suffix;
    Scene overrides = {{"PathFollower", {{"path", "#" + pathId}, {"forwardSpeed", speed}}}};
    overrides.update(partColours(kinds.at(kind), figure["colours"]));
    overrides["Enemy"] = {{"isCustomColor", true}};
    // The figure faces back along the stop's heading, towards the player. A heading of 270 plus
    // 180 is brought back to 90.
    into.push_back({{"prefab", "prefabs/enemies/" + kind},
                    {"id", id},
                    {"name", id},
                    {"transform",
                     {{"position", Scene::array({rounded3(here.x), rounded3(here.y), rounded3(here.z)})},
                      {"rotation", {0, rounded3(std::fmod(stop.heading + 180, 360.0)), 0}}}},
                    {"overrides", overrides}});
}

Scene finish(const Json& plan, const RoutePoint& end) {
    Frame f = frameOf(end.heading);
    Scene parts = Scene::array();
    int b = 0;
    for (const auto& flower : plan["finish"]["flowers"]) {
        // Placed 30 below its place: the finish stage rises into view.
        Vec at = placed(end.at, end.heading, flower["at"][0].get<double>(), flower["at"][1].get<double>(), -30);
        Scene fields = Scene::object();
        int multiplier = flower.value("multiplier", 2);
        // A multiplier of 2 counts as the default and is left out of the overrides.
        if (multiplier != 2) fields["bonusMultiplier"] = multiplier;
        if (flower.contains("moveBy")) {
            double dx = flower["moveBy"][0], dy = flower["moveBy"][1], dz = flower["moveBy"][2];
            fields["isMove"] = true;
            // The target is a position and not an offset: the flower's own place plus the move,
            // turned into the frame of the route's end. The height counts from the sunken -30, so
            // a move of 3 upwards is written as -27.
            fields["moveLocalPosition"] =
                Scene::array({rounded3(at.x + dx * f.right.x + dz * f.forward.x), plain(-30 + dy),
                              rounded3(at.z + dx * f.right.z + dz * f.forward.z)});
        }
        parts.push_back({{"prefab", "prefabs/bonus/Flower"},
                         {"name", "Flower" + std::to_string(b++)},
                         {"transform",
                          {{"position", Scene::array({rounded3(at.x), -30, rounded3(at.z)})},
                           {"rotation", {0, rounded3(end.heading), 0}}}},
                         {"overrides", {{"Bonus", fields}}}});
    }
    return obj({.name = "Finish",
                .components = Scene::array(
                    {comp("StageFinish", "finish", {{"pointsEulerAngles", {0, rounded3(end.heading), 0}}})}),
                .children = parts});
}

Scene marker(const std::string& name, double scale, const std::string& id = "", bool active = true) {
    return obj({.name = name,
                .components = Scene::array({meshRenderer("Sphere", "materials/Marker")}),
                .scale = scale,
                .id = id,
                .active = active});
}

}  // namespace

// Lists the balls of a figure with their paths, their parts and whether they show a face. Only the
// first object of the prefab is searched, and its own name is not part of the paths.
std::vector<FigureBall> figureBalls(const nlohmann::json& prefab) {
    std::vector<FigureBall> out;
    // The part is the name of the ball's direct parent: a ball C under B under A has the path
    // "A/B/C" and the part "B". The lambda takes itself as an argument because it cannot call
    // itself by name. It does not descend into a ball.
    auto walk = [&](auto& self, const Json& node, const std::string& path, const std::string& part) -> void {
        if (!node.contains("children")) return;
        for (const auto& child : node["children"]) {
            std::string name = child.value("name", "");
            std::string here = path.empty() ? name : path + "/" + name;
            if (child.value("prefab", "") == "prefabs/Ball") {
                bool face = false;
                if (auto o = child.find("overrides"); o != child.end())
                    if (auto m = o->find("Mesh:MeshRenderer"); m != o->end())
                        for (const auto& material : m->value("materials", Json::array()))
                            face = face || material == "materials/Face";
                out.push_back({here, part, face});
            } else {
                self(self, child, here, name);
            }
        }
    };
    if (prefab.contains("objects") && !prefab["objects"].empty()) walk(walk, prefab["objects"][0], "", "");
    // Balls whose parent is not a known part are dropped, so partColours can rely on finding every
    // part in FIGURE_PARTS.
    std::erase_if(out, [](const FigureBall& b) {
        return std::find(FIGURE_PARTS.begin(), FIGURE_PARTS.end(), b.part) == FIGURE_PARTS.end();
    });
    // Stable, so balls of the same part keep their order from the prefab and the generated text
    // stays the same from run to run.
    std::stable_sort(out.begin(), out.end(), [](const FigureBall& a, const FigureBall& b) {
        auto index = [](const std::string& part) { return std::find(FIGURE_PARTS.begin(), FIGURE_PARTS.end(), part); };
        return index(a.part) < index(b.part);
    });
    return out;
}

// Builds the whole level from a plan that has passed checkPlan; required fields are read without a
// test, and kinds.at throws for a figure kind that is not in `kinds`.
Scene generateLevel(const nlohmann::json& plan, const FigureKinds& kinds) {
    std::string name = plan["name"];
    double pace = plan["pace"];
    std::vector<RoutePoint> route = routeThrough(plan["stops"]);
    Scene waypoints = Scene::array();
    for (size_t i = 0; i < route.size(); ++i)
        waypoints.push_back(waypoint("P" + std::to_string(i), point(route[i].at), route[i].flag));
    // The player starts with the heading of the second route point and not of the first, which is
    // always 0. A first turn of 30 thus has the player facing along the first leg from the
    // beginning.
    Scene children = Scene::array({
        playerObject(route[0].at, route[1].heading),
        obj({.name = "PlayerPath", .components = Scene::array({comp("Path", "playerPath")}), .children = waypoints}),
        road(route),
        field(),
    });

    std::vector<Stop> stops;
    for (const auto& p : route)
        if (p.flag == "isShooting") stops.push_back({p.at, p.heading});
    int w = 0;
    for (const auto& wave : plan["waves"]) {
        // Wave number w is fought at stop number w, so a plan must not have more waves than stops.
        const Stop& stop = stops[static_cast<size_t>(w)];
        Scene waveChildren = Scene::array();
        int e = 0;
        for (const auto& figure : wave["figures"]) addFigure(waveChildren, figure, w, e++, stop, pace, kinds);
        int b = 0;
        for (const auto& barrel : wave.value("barrels", Json::array())) {
            Vec at = placed(stop.at, stop.heading, barrel["at"][0].get<double>(), barrel["at"][1].get<double>(), 1.0);
            Scene bomb = Scene::object();
            // The Bomb override is written even when it stays empty.
            if (barrel.value("mono", false)) bomb["isMonoColor"] = true;
            waveChildren.push_back(
                {{"prefab", "prefabs/Barrel"},
                 {"name", "Barrel" + std::to_string(w) + "_" + std::to_string(b++)},
                 {"transform", {{"position", point(at)}, {"rotation", {0, rounded3(stop.heading + 180), 0}}}},
                 {"overrides", {{"Bomb", bomb}}}});
        }
        // The name counts from 1 while the ids inside count from 0, so Wave1 holds the path
        // "w0e0path".
        children.push_back(obj(
            {.name = "Wave" + std::to_string(w + 1),
             .components = Scene::array({comp("Stage", "", {{"pointsEulerAngles", {0, rounded3(stop.heading), 0}}})}),
             .children = waveChildren}));
        // Cover in the middle of the field, beside the figures' ways.
        for (const auto& wallPlan : wave.value("walls", Json::array())) {
            // Walls are added to the level itself and not to the wave's Stage object. The height
            // of 2 is half the wall's vertical scale of 4.
            Vec at = placed(stop.at, stop.heading, wallPlan["at"][0].get<double>(), wallPlan["at"][1].get<double>(), 2);
            children.push_back(wall(point(at, 2), rounded3(stop.heading),
                                    Scene::array({plain(wallPlan["width"].get<double>()), 4, 1})));
        }
        ++w;
    }

    Scene levelFields = {{"player", "#playerComp"},
                         {"viewfinderHelpersWrapper", "#dots"},
                         {"viewfinder", "#viewfinder"},
                         {"helper", "#aimHelper"}};
    // Both the object and the reference to it depend on the plan, so a level without a finish has
    // no "#finish" pointing at nothing.
    if (plan.contains("finish")) {
        children.push_back(finish(plan, route.back()));
        levelFields["stageFinish"] = "#finish";
    }
    children.push_back(marker("Viewfinder", 0.6, "viewfinder", false));
    Scene dots = Scene::array();
    for (int i = 0; i < 12; ++i) dots.push_back(marker("Dot" + std::to_string(i), 0.2));
    // The wrapper is inactive while its dots are active, so switching the wrapper alone shows or
    // hides all twelve.
    children.push_back(obj({.name = "Dots", .children = dots, .id = "dots", .active = false}));
    children.push_back(obj({.name = "AimHelper", .id = "aimHelper"}));
    for (const auto& piece : plan.value("scenery", Json::array())) children.push_back(scenery(piece, stops));
    Scene root =
        obj({.name = name, .components = Scene::array({comp("Level", "", levelFields)}), .children = children});
    return {{"objects", Scene::array({root})}};
}

}  // namespace popshot::levelgen
