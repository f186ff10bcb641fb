// Reading content files, the same for the game's loader and for validation:
// nesting past the limit, files that cannot be read, and links that lead
// out of the content folder each give one error naming the file.
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#include "engine/anim/animator.h"
#include "engine/json/json_text.h"
#include "engine/serial/validate.h"
#include "tests/serial/content_fixture.h"

using namespace engine;
using namespace engine::serial;
using namespace serial_test;

namespace {

// Reserving the full length up front matters for the million-level texts, which would otherwise
// regrow many times; n = 0 gives an empty string.
std::string repeated(const std::string& s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

std::string nestedArrays(size_t depth) { return repeated("[", depth) + repeated("]", depth); }
// The innermost value is 1, so depth counts objects alone: depth 2 gives {"a": {"a": 1}}. The
// arrays above end in an empty array instead, depth 2 giving [[]].
std::string nestedObjects(size_t depth) { return repeated(R"({"a": )", depth) + "1" + repeated("}", depth); }

// The value is spliced in as raw JSON, so a caller can pass any JSON text, and a string would need
// its own quotes.
std::string moverWithSpeed(const std::string& value) {
    return R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"speed": )" + value + "}}]}]}";
}

// Compared whole with the reported message, so a change to its wording or to the number in it has
// to be made here too.
const std::string TOO_DEEP = "arrays and objects are nested more than 256 levels deep";
// The path to Mover's speed: six arrays and objects deep.
const std::string SPEED = "objects[0].components[0].fields.speed";

TEST(Nesting, TheLimitHoldsWhileParsing) {
    struct Case {
        const char* what;
        std::string text;
        std::string jsonPath;  // empty when it parses
    };
    // The refused array or object is the one at level 257, and its path has one step fewer than
    // its level because the root has none: hence 256 steps. Object paths start without a dot,
    // which substr(1) drops. In the last case three levels already surround the nested arrays, so
    // the 254th of them is at level 257, after 253 steps of [0] from [1].b[2].
    const Case cases[] = {
        {"arrays up to the limit", nestedArrays(MAX_JSON_DEPTH), ""},
        {"objects up to the limit", nestedObjects(MAX_JSON_DEPTH), ""},
        {"one array more", nestedArrays(MAX_JSON_DEPTH + 1), repeated("[0]", MAX_JSON_DEPTH)},
        {"one object more", nestedObjects(MAX_JSON_DEPTH + 1), repeated(".a", MAX_JSON_DEPTH).substr(1)},
        {"a million arrays", nestedArrays(1'000'000), repeated("[0]", MAX_JSON_DEPTH)},
        {"after siblings", "[1, {\"b\": [2, 3, " + nestedArrays(MAX_JSON_DEPTH) + "]}]",
         "[1].b[2]" + repeated("[0]", MAX_JSON_DEPTH - 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContentErrors errors;
        auto json = parseJson(c.text, "scenes/S.json", errors);
        if (c.jsonPath.empty()) {
            EXPECT_TRUE(json.has_value());
            EXPECT_TRUE(errors.empty()) << dump(errors);
            continue;
        }
        EXPECT_FALSE(json.has_value());
        // Exactly one error: the levels already open around the refused one must not add their own
        // as parsing is abandoned.
        ASSERT_EQ(errors.size(), 1u) << dump(errors);
        EXPECT_EQ(errors[0].file, "scenes/S.json");
        EXPECT_EQ(errors[0].jsonPath, c.jsonPath);
        EXPECT_EQ(errors[0].message, TOO_DEEP);
    }
}

TEST(Nesting, AMillionLevelsInAComponentsFieldsGiveOneErrorToTheGameAndToValidation) {
    // The speed value starts at level 7, so the limit falls inside it and the reported path must
    // run on past the field. Only its first two further steps are compared, [0][0] for arrays and
    // .a.a for objects.
    for (const std::string& deep : {nestedArrays(1'000'000), nestedObjects(1'000'000)}) {
        SceneLoading loading;
        LoadResult result = loading.load(moverWithSpeed(deep));
        ASSERT_EQ(result.errors.size(), 1u) << dump(result.errors);
        EXPECT_EQ(result.errors[0].file, "scenes/S.json");
        EXPECT_TRUE(result.errors[0].jsonPath.starts_with(SPEED + (deep[0] == '[' ? "[0][0]" : ".a.a")))
            << result.errors[0].jsonPath;
        EXPECT_EQ(result.errors[0].message, TOO_DEEP);
        // A scene that fails to parse must leave nothing half built behind.
        EXPECT_EQ(loading.scene.objectCount(), 0u);

        // Validation reads the same folder the load has just used, so comparing the two error
        // texts shows that both ways of reading agree on file, path and message.
        ContentErrors errors = validateContent(registry(), loaders(), loading.content.root());
        ASSERT_EQ(errors.size(), 1u) << dump(errors);
        EXPECT_EQ(errors[0].toString(), result.errors[0].toString());
    }
}

TEST(Nesting, ADeepControllerIsRefusedWhenTheGameLoadsIt) {
    TempContent content;
    // An array is no proper value for states either, but the depth error must come alone, before
    // the controller's own content is judged.
    content.write("anim/Deep.controller.json", R"({"states": )" + nestedArrays(1'000'000) + "}");
    ContentDir dir(content.root());
    ContentLoader loader(dir, registry(), loaders());
    ContentErrors errors;
    EXPECT_FALSE(loader.loadAsset<AnimatorController>("anim/Deep", errors));
    ASSERT_EQ(errors.size(), 1u) << dump(errors);
    EXPECT_EQ(errors[0].file, "anim/Deep.controller.json");
    EXPECT_EQ(errors[0].message, TOO_DEEP);
}

// Root reads every file whatever its mode: while this lives, the calling
// thread checks file modes as any user would.
class FileModesApply {
public:
    FileModesApply() {
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct fewer[2] = {saved_[0], saved_[1]};
        // Both capabilities have numbers below 32, so their bits lie in the first of the two
        // structs that version 3 of the interface uses. Only the effective set is reduced; the
        // permitted set keeps them, which is what lets the destructor raise them again. For a user
        // without these capabilities nothing changes.
        fewer[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &header_, fewer);
    }
    ~FileModesApply() { syscall(SYS_capset, &header_, saved_); }
    // A copy would restore the saved capabilities when it ended, while the first object still
    // relied on their being off.
    FileModesApply(const FileModesApply&) = delete;
    FileModesApply& operator=(const FileModesApply&) = delete;

private:
    // A pid of 0 means the calling thread, so other threads keep their capabilities.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
};

constexpr const char* PREFAB = R"({"objects": [{"name": "P"}]})";
constexpr const char* SCENE_WITH_PREFAB = R"({"objects": [{"prefab": "prefabs/P"}]})";
constexpr const char* SCENE_WITH_SOUND =
    R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"sound": "sounds/s"}}]}]})";

// One file of a content folder made unreadable in some way, with the error
// both the game's loader and validation must give for it.
struct ReadCase {
    const char* what;
    std::string scene;                                                           // scenes/S.json
    std::string broken;                                                          // the file made unreadable
    std::function<std::string(const TempContent&, const std::string&)> breakIt;  // returns the expected message
};

std::string denyReading(const TempContent& content, const std::string& name) {
    // Written before the mode is taken away, since afterwards the owner could not open it either.
    // The content hardly matters, as the expected error comes from opening the file.
    content.write(name, name.ends_with(".wav") ? "RIFF" : PREFAB);
    std::filesystem::permissions(content.root() / name, std::filesystem::perms::none);
    return "cannot be read: Permission denied";
}

// A real file beside the content folder, linked from inside it.
std::string linkOutside(const TempContent& content, const std::string& name) {
    // Appending to the string instead of using the / operator makes a sibling folder: a root of
    // /tmp/c gives /tmp/c_outside. That name also begins with the root's text, so a check
    // comparing bare string prefixes would take it for inside.
    std::filesystem::path outside = content.root().string() + "_outside";
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "file", std::ios::binary) << PREFAB;
    // create_symlink does not make missing folders, and nothing else may have been written under
    // this one yet.
    std::filesystem::create_directories((content.root() / name).parent_path());
    std::filesystem::create_symlink(outside / "file", content.root() / name);
    // The message names the resolved target, so the expected path is made canonical too, in case
    // the temporary folder is itself reached through a link.
    return "leads outside the content folder, to " + std::filesystem::canonical(outside / "file").string() +
           "; content files must lie inside it";
}

TEST(Reading, AFileThatCannotBeReadIsReportedAsSuchByTheGameAndByValidation) {
    const ReadCase cases[] = {
        {"an unreadable scene", PREFAB, "scenes/S.json", denyReading},
        {"an unreadable prefab", SCENE_WITH_PREFAB, "prefabs/P.json", denyReading},
        {"an unreadable sound", SCENE_WITH_SOUND, "sounds/s.wav", denyReading},
        {"a scene linked from outside", PREFAB, "scenes/S.json", linkOutside},
        {"a prefab linked from outside", SCENE_WITH_PREFAB, "prefabs/P.json", linkOutside},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempContent content;
        // When the scene itself is the broken file, breakIt creates it; writing it first would
        // make create_symlink fail because the name is taken.
        if (c.broken != "scenes/S.json") content.write("scenes/S.json", c.scene);
        std::string message = c.breakIt(content, c.broken);
        ContentDir dir(content.root());
        ContentLoader loader(dir, registry(), loaders());
        Scene scene;
        // Declared after the files are set up and after content, so it is destroyed before content
        // and the folder's cleanup runs with the capabilities restored.
        FileModesApply modes;

        LoadResult result = loader.loadScene(scene, "scenes/S");
        ASSERT_EQ(result.errors.size(), 1u) << dump(result.errors);
        // The error must name the unreadable file itself, even where the scene only refers to it,
        // and has no JSON path because nothing was parsed.
        EXPECT_EQ(result.errors[0].toString(), c.broken + ": " + message);

        ContentErrors errors = validateContent(registry(), loaders(), content.root());
        ASSERT_EQ(errors.size(), 1u) << dump(errors);
        EXPECT_EQ(errors[0].toString(), c.broken + ": " + message);
        // This folder lies beside the content root, not in it, so it is removed separately; where
        // the case made no link, there is nothing to remove and the call does nothing.
        std::filesystem::remove_all(content.root().string() + "_outside");
    }
}

TEST(Reading, ALinkInsideTheFolderIsFollowed) {
    TempContent content;
    content.write("prefabs/Real.json", PREFAB);
    // The target also lies under the root, so the same prefab is present under two names, and
    // neither may give an error.
    std::filesystem::create_symlink(content.root() / "prefabs/Real.json", content.root() / "prefabs/P.json");
    content.write("scenes/S.json", SCENE_WITH_PREFAB);
    ContentDir dir(content.root());
    ContentLoader loader(dir, registry(), loaders());
    Scene scene;
    LoadResult result = loader.loadScene(scene, "scenes/S");
    EXPECT_TRUE(result.ok()) << dump(result.errors);
    ContentErrors errors = validateContent(registry(), loaders(), content.root());
    EXPECT_TRUE(errors.empty()) << dump(errors);
}

}  // namespace
