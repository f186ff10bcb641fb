// Broken content files, one fault each: every one gives exactly one error
// naming the file, the JSON path and what is wrong, and leaves nothing behind.
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include "engine/core/scene.h"
#include "tests/serial/content_fixture.h"
#include "tests/support/case_name.h"

using namespace engine;
using namespace engine::serial;
using namespace serial_test;

namespace {

// One row of the table: the files to write and the single error they must give. Rows are filled in
// by position, and file, jsonPath and message are all strings, so two of them swapped still
// compile and only show up as a failing case.
struct ErrorCase {
    const char* name;
    // Names are relative to the content folder and keep their extension. The test loads the scene
    // alone, so another file matters only if the scene leads to it: in BrokenPng the scene names
    // materials/M, and that names textures/t.
    std::vector<std::pair<std::string, std::string>> files;  // scene is scenes/S.json
    // The file that holds the fault, which need not be the scene: a bad field in a material is
    // reported against the material. A file that does not exist is reported against the one that
    // asks for it, as in MissingPrefabFile.
    std::string file;
    // Compared whole. It is empty when the fault concerns the file itself, such as malformed JSON,
    // an unreadable PNG or too large a size. A missing key is reported at the object that lacks it
    // (objects[0]), an unknown key at the key itself (objects[0].postion).
    std::string jsonPath;
    // Being a part, it can stop before text that grows with the code: UnknownField ends after
    // "speed, lives" although Mover has twelve fields. Numbers must be written as the loader
    // prints them: 2e5 comes back as 200000, but 1000000 as 1e+06.
    std::string message;  // a part of the message
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ErrorCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// The text goes between the brackets as it is, so a caller can pass several objects separated by
// commas, or broken ones.
std::string scene(const std::string& objects) { return R"({"objects": [)" + objects + "]}"; }
// Wraps one component in an object, which puts the fault under objects[0].components[0]. Nothing
// here depends on the type, and the Rigidbody and ParticleSystem rows use it too.
std::string collider(const std::string& component) {
    return scene(R"({"name": "A", "components": [)" + component + "]}");
}
// The ids let a field refer back to its own owner: "#a" is the object and "#m" the Mover on it.
// With {"body": "#a"} the reference finds object A, which carries no Rigidbody, so the error is
// about the missing component and not about a dangling id.
std::string mover(const std::string& fields) {
    return scene(R"({"name": "A", "id": "a", "components": [{"type": "Mover", "id": "m", "fields": )" + fields + "}]}");
}

const std::vector<ErrorCase> cases = {
    {"MalformedJson",
     {{"scenes/S.json", "{\"objects\": [\n  {\"name\": \"A\",, }\n]}"}},
     "scenes/S.json",
     "",
     "malformed JSON at line 2, column 16"},
    {"NumberOverflow",
     {{"scenes/S.json", mover(R"({"speed": 1e999})")}},
     "scenes/S.json",
     "",
     "malformed JSON: number overflow parsing '1e999'"},
    {"NotAnObjectList",
     {{"scenes/S.json", R"({"objects": {"name": "A"}})"}},
     "scenes/S.json",
     "objects",
     "expected an array of objects, found an object"},
    {"UnknownTopLevelKey",
     {{"scenes/S.json", R"({"objects": [], "objcts": []})"}},
     "scenes/S.json",
     "objcts",
     "unknown key 'objcts' in a scene file"},
    {"MissingName",
     {{"scenes/S.json", scene(R"({"components": []})")}},
     "scenes/S.json",
     "objects[0]",
     "missing required key 'name'"},
    {"UnknownObjectKey",
     {{"scenes/S.json", scene(R"({"name": "A", "postion": [0, 0, 0]})")}},
     "scenes/S.json",
     "objects[0].postion",
     "unknown key 'postion' in an object"},
    {"MissingType",
     {{"scenes/S.json", scene(R"({"name": "A"}, {"name": "B", "components": [{"fields": {}}]})")}},
     "scenes/S.json",
     "objects[1].components[0]",
     "missing required key 'type'"},
    {"UnknownType",
     {{"scenes/S.json", scene(R"({"name": "A", "components": [{"type": "Rigidbdy"}]})")}},
     "scenes/S.json",
     "objects[0].components[0].type",
     "unknown component type \"Rigidbdy\"; known types: "},
    {"UnknownField",
     {{"scenes/S.json", mover(R"({"sped": 2})")}},
     "scenes/S.json",
     "objects[0].components[0].fields.sped",
     "unknown field 'sped' of Mover; known fields: speed, lives"},
    {"WrongType",
     {{"scenes/S.json", mover(R"({"speed": "fast"})")}},
     "scenes/S.json",
     "objects[0].components[0].fields.speed",
     "expected a number, found a string \"fast\""},
    {"FractionForInteger",
     {{"scenes/S.json", mover(R"({"lives": 2.5})")}},
     "scenes/S.json",
     "objects[0].components[0].fields.lives",
     "expected a whole number, found the number 2.5"},
    {"ShortVector",
     {{"scenes/S.json", mover(R"({"direction": [1, 0]})")}},
     "scenes/S.json",
     "objects[0].components[0].fields.direction",
     "expected an array of 3 numbers, found an array of 2"},
    {"UnknownEnumName",
     {{"scenes/S.json", mover(R"({"shape": "Cube"})")}},
     "scenes/S.json",
     "objects[0].components[0].fields.shape",
     "expected one of Sphere, Box, Capsule"},
    {"WrongTypeInList",
     {{"scenes/S.json", mover(R"({"waypoints": ["#a", 3]})")}},
     "scenes/S.json",
     "objects[0].components[0].fields.waypoints[1]",
     "expected a reference"},
    {"DanglingReference",
     {{"scenes/S.json", mover(R"({"target": "#nobody"})")}},
     "scenes/S.json",
     "objects[0].components[0].fields.target",
     "dangling reference \"#nobody\""},
    {"ObjectWithoutExpectedComponent",
     {{"scenes/S.json", mover(R"({"body": "#a"})")}},
     "scenes/S.json",
     "objects[0].components[0].fields.body",
     "expected a reference to a Rigidbody, but object 'A' (#a) has no Rigidbody"},
    {"ComponentOfWrongType",
     {{"scenes/S.json", mover(R"({"body": "#m"})")}},
     "scenes/S.json",
     "objects[0].components[0].fields.body",
     "but the Mover component #m on 'A' is not one"},
    {"ComponentWhereObjectExpected",
     {{"scenes/S.json", mover(R"({"target": "#m"})")}},
     "scenes/S.json",
     "objects[0].components[0].fields.target",
     "a GameObject reference takes an object id"},
    {"DuplicateId",
     {{"scenes/S.json", scene(R"({"name": "A", "id": "x"}, {"name": "B", "id": "x"})")}},
     "scenes/S.json",
     "objects[1].id",
     "id \"x\" is already used at objects[0]"},
    {"MissingAssetFile",
     {{"scenes/S.json", mover(R"({"sound": "sounds/nope"})")}},
     "scenes/S.json",
     "objects[0].components[0].fields.sound",
     "missing asset file \"sounds/nope.wav\""},
    {"MaterialOutsideItsFolder",
     {{"scenes/S.json",
       scene(R"({"name": "A", "components": [{"type": "MeshRenderer", "fields": {"materials": ["Red"]}}]})")}},
     "scenes/S.json",
     "objects[0].components[0].fields.materials[0]",
     "\"Red\" is not under materials/"},
    {"BrokenMaterial",
     {{"materials/Bad.json", R"({"colour": [1, 0, 0]})"},
      {"scenes/S.json",
       scene(R"({"name": "A", "components": [{"type": "MeshRenderer", "fields": {"materials": ["materials/Bad"]}}]},
                {"name": "B", "components": [{"type": "MeshRenderer", "fields": {"materials": ["materials/Bad"]}}]})")}},
     "materials/Bad.json",
     "colour",
     "unknown field 'colour' of a material"},
    {"BrokenPng",
     {{"textures/t.png", "not a png"},
      {"materials/M.json", R"({"mainTexture": "textures/t"})"},
      {"scenes/S.json",
       scene(R"({"name": "A", "components": [{"type": "MeshRenderer", "fields": {"materials": ["materials/M"]}}]})")}},
     "textures/t.png",
     "",
     "not a readable PNG"},
    {"MissingPrefabFile",
     {{"scenes/S.json", scene(R"({"prefab": "prefabs/Nope"})")}},
     "scenes/S.json",
     "objects[0].prefab",
     "missing prefab file \"prefabs/Nope.json\""},
    {"PrefabWithTwoRoots",
     {{"prefabs/Two.json", scene(R"({"name": "A"}, {"name": "B"})")},
      {"scenes/S.json", scene(R"({"prefab": "prefabs/Two"})")}},
     "prefabs/Two.json",
     "objects",
     "a prefab file holds exactly one root object, found 2"},
    {"PrefabContainsItself",
     {{"prefabs/Loop.json", scene(R"({"name": "L", "children": [{"prefab": "prefabs/Loop"}]})")},
      {"scenes/S.json", scene(R"({"prefab": "prefabs/Loop"})")}},
     "prefabs/Loop.json",
     "objects[0].children[0].prefab",
     "prefab \"prefabs/Loop\" contains itself: prefabs/Loop -> prefabs/Loop"},
    {"OverrideOfMissingChild",
     {{"prefabs/P.json", scene(R"({"name": "P", "children": [{"name": "Head"}]})")},
      {"scenes/S.json", scene(R"({"prefab": "prefabs/P", "overrides": {"Head/Face:Mover": {"speed": 2}}})")}},
     "scenes/S.json",
     "objects[0].overrides[\"Head/Face:Mover\"]",
     "prefab \"prefabs/P\" has no child \"Head/Face\""},
    {"OverrideOfMissingComponent",
     {{"prefabs/P.json", scene(R"({"name": "P", "children": [{"name": "Head"}]})")},
      {"scenes/S.json", scene(R"({"prefab": "prefabs/P", "overrides": {"Head:Mover": {"speed": 2}}})")}},
     "scenes/S.json",
     "objects[0].overrides[\"Head:Mover\"]",
     "\"Head\" of prefab \"prefabs/P\" has no Mover component"},
    {"ValidatorRule",
     {{"scenes/S.json", scene(R"({"name": "W", "components": [{"type": "Wave", "fields": {"enemies": []}}]})")}},
     "scenes/S.json",
     "objects[0].components[0].fields.enemies",
     "a wave needs at least one enemy"},
    {"NegativeSphereRadius",
     {{"scenes/S.json", collider(R"({"type": "SphereCollider", "fields": {"radius": -0.5}})")}},
     "scenes/S.json",
     "objects[0].components[0].fields.radius",
     "must be from 0.001 to 1000, found -0.5"},
    {"NegativeBoxSide",
     {{"scenes/S.json", collider(R"({"type": "BoxCollider", "fields": {"size": [1, -2, 1]}})")}},
     "scenes/S.json",
     "objects[0].components[0].fields.size",
     "each side must be from 0 to 1000, found -2"},
    {"NegativeCapsuleRadius",
     {{"scenes/S.json", collider(R"({"type": "CapsuleCollider", "fields": {"radius": -1}})")}},
     "scenes/S.json",
     "objects[0].components[0].fields.radius",
     "must be from 0.001 to 1000, found -1"},
    {"NegativeCapsuleHeight",
     {{"scenes/S.json", collider(R"({"type": "CapsuleCollider", "fields": {"height": -2}})")}},
     "scenes/S.json",
     "objects[0].components[0].fields.height",
     "must be from 0 to 1000, found -2"},
    {"ReferenceToAnInstanceOfARefusedPrefab",
     {{"prefabs/P.json", scene(R"({"name": "P", "components": [{"type": "Mover", "fields": {"speed": "fast"}}]})")},
      {"prefabs/L.json", scene(R"({"name": "L", "children": [{"prefab": "prefabs/P", "id": "p"}],
                                   "components": [{"type": "Mover", "fields": {"target": "#p"}}]})")},
      {"scenes/S.json", scene(R"({"prefab": "prefabs/P"}, {"prefab": "prefabs/L"})")}},
     "prefabs/P.json",
     "objects[0].components[0].fields.speed",
     "expected a number"},
    {"ReferenceIntoWhatIsAddedToAnInstanceOfARefusedPrefab",
     {{"prefabs/P.json", scene(R"({"name": "P", "components": [{"type": "Mover", "fields": {"speed": "fast"}}]})")},
      {"scenes/S.json", scene(R"({"prefab": "prefabs/P", "children": [{"name": "C", "id": "c"}],
                 "components": [{"type": "Mover", "id": "m"}]},
                {"name": "A", "components": [{"type": "Mover", "fields": {"target": "#c", "body": "#m"}}]})")}},
     "prefabs/P.json",
     "objects[0].components[0].fields.speed",
     "expected a number"},
    {"RulesOfAFileThatNeedsARefusedPrefab",
     {{"prefabs/P.json", scene(R"({"name": "P", "components": [{"type": "Mover", "fields": {"speed": "fast"}}]})")},
      {"prefabs/W.json", scene(R"({"name": "W", "children": [{"prefab": "prefabs/P"}],
                                   "components": [{"type": "Wave", "fields": {"enemies": []}}]})")},
      {"scenes/S.json", scene(R"({"prefab": "prefabs/P"}, {"prefab": "prefabs/W"})")}},
     "prefabs/P.json",
     "objects[0].components[0].fields.speed",
     "expected a number"},
    {"PositionFarOutsideAnyLevel",
     {{"scenes/S.json", scene(R"({"name": "A", "transform": {"position": [0, 2e5, 0]}})")}},
     "scenes/S.json",
     "objects[0].transform.position",
     "each coordinate must be from -100000 to 100000, found 200000"},
    {"ScaleOfNothing",
     {{"scenes/S.json", scene(R"({"name": "A", "transform": {"scale": [1, 0, 1]}})")}},
     "scenes/S.json",
     "objects[0].transform.scale",
     "the size on each axis (mirrored or not) must be from 0.001 to 10000, found 0"},
    {"ScaleThatDoesNotReadIsReportedOnce",
     {{"scenes/S.json", scene(R"({"name": "A", "transform": {"position": [1, 2, 3], "scale": "big"}})")}},
     "scenes/S.json",
     "objects[0].transform.scale",
     "expected an array of 3 numbers"},
    {"ParticleBurstOfAMillion",
     {{"scenes/S.json", collider(R"({"type": "ParticleSystem", "fields": {"count": 1000000}})")}},
     "scenes/S.json",
     "objects[0].components[0].fields.count",
     "must be from 0 to 1000, found 1e+06"},
    {"MasslessBody",
     {{"scenes/S.json", collider(R"({"type": "Rigidbody", "fields": {"mass": 0}})")}},
     "scenes/S.json",
     "objects[0].components[0].fields.mass",
     "must be from 0.001 to 1e+06, found 0"},
    {"FileLargerThanContentMayBe",
     {{"scenes/S.json", scene(R"({"name": "A"})") + std::string(size_t{9} << 20, ' ')}},
     "scenes/S.json",
     "",
     "is 9.0 MB; a content file may hold at most 8.0 MB"},
    {"TooDeep",
     {{"scenes/S.json",
       [] {
           std::string s = R"({"name": "x"})";
           // Builds from the inside out: each pass makes the text so far the only child of a new
           // object. After 70 passes there are 71 objects, at levels 0 to 70, so some lie even
           // deeper than the one reported and must not add errors of their own.
           for (int i = 0; i < 70; ++i) s = R"({"name": "x", "children": [)" + s + "]}";
           return scene(s);
       }()}},
     "scenes/S.json",
     [] {
         std::string path = "objects[0]";
         // The root is level 0 and has no ".children[0]", so the number of repeats equals the
         // level. Level 64 is still allowed and 65 is the first refused, hence 65 repeats. A
         // change of the limit has to change this number and the message together, and keep the 70
         // above it.
         for (int i = 0; i < 65; ++i) path += ".children[0]";
         return path;
     }(),
     "nested more than 64 levels deep"},
};

class ContentErrorCase : public ::testing::TestWithParam<ErrorCase> {};

// Runs one row from start to end: writes its files to a new folder, loads the scene with a new
// loader, compares the one error, then looks for traces of the failed load in the result, the
// scene and the lifecycle counters.
TEST_P(ContentErrorCase, GivesOneErrorWithFilePathAndMessageAndLeavesNothing) {
    const ErrorCase& c = GetParam();
    TempContent content;
    // The files are written before the ContentDir and the loader exist. Locals are destroyed in
    // reverse order, so the folder object also outlives both of them.
    for (const auto& [name, text] : c.files) content.write(name, text);
    ContentDir dir(content.root());
    ContentLoader loader(dir, registry(), loaders());
    // From here on this name hides the helper scene() that builds JSON text.
    Scene scene;
    // The counters are globals of the whole test program, and another test that loaded a Mover may
    // have raised them. They have to be cleared before the load for the checks for 0 below to mean
    // anything.
    awakeCalls = 0;
    enableCalls = 0;

    // Asset names carry no extension: "scenes/S" is the file written as scenes/S.json.
    LoadResult result = loader.loadScene(scene, "scenes/S");

    // This must be an ASSERT, as the next line reads errors[0], which does not exist when the load
    // wrongly succeeds. If there are too many errors, dump() lists them all, which shows what else
    // was reported.
    ASSERT_EQ(result.errors.size(), 1u) << dump(result.errors);
    const ContentError& e = result.errors[0];
    EXPECT_EQ(e.file, c.file);
    EXPECT_EQ(e.jsonPath, c.jsonPath);
    EXPECT_NE(e.message.find(c.message), std::string::npos) << e.toString();
    // A fault can come after good content: in MissingType object A is fine and only B is broken. A
    // must not stay behind, neither in the returned list nor in the scene.
    EXPECT_TRUE(result.objects.empty());
    EXPECT_EQ(scene.objectCount(), 0u);
    // In rows with a Mover, a loader that woke components first and found the fault later would
    // leave these above 0, even if it removed the objects again.
    EXPECT_EQ(awakeCalls, 0);
    EXPECT_EQ(enableCalls, 0);
}

INSTANTIATE_TEST_SUITE_P(Serial, ContentErrorCase, ::testing::ValuesIn(cases), test_support::CaseName());

// The table compares the three parts one by one; this pins how toString() joins them into the line
// a person reads.
TEST(ContentErrorText, NamesFilePathAndMessage) {
    ContentError e{"scenes/Level1.json", "objects[2].components[0].fields.speed", "expected a number, found true"};
    EXPECT_EQ(e.toString(), "scenes/Level1.json: objects[2].components[0].fields.speed: expected a number, found true");
    // With an empty path its separator goes too, so the text is not "a.json: : malformed".
    EXPECT_EQ((ContentError{"a.json", "", "malformed"}).toString(), "a.json: malformed");
}

}  // namespace
