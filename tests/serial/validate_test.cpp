/*
 * Checks what validateContent reports for a whole content folder: which files it names, in what
 * order, and when it has nothing to say. Most tests write a few small files into a temporary
 * folder, validate it with the fixture's registry and loaders, and compare the errors. Some then
 * mend a file and validate the same folder again, which relies on each call reading the files
 * afresh. The awakeCalls counter outlives a single test, so it has to be reset before it is
 * compared.
 */
#include "engine/serial/validate.h"
#include <gtest/gtest.h>
#include "tests/serial/content_fixture.h"

using namespace engine;
using namespace engine::serial;
using namespace serial_test;

namespace {

// Keeps one entry per error, repeats included, so comparing the result checks the number of errors
// as well as their order.
std::vector<std::string> files(const ContentErrors& errors) {
    std::vector<std::string> out;
    for (const auto& e : errors) out.push_back(e.file);
    return out;
}

// The repository's scenes and prefabs need the game's types; its
// controllers need only the engine.
TEST(Validate, RepositoryAnimatorControllersAreClean) {
    TempContent content;
    engine::serial::ContentDir repo(std::filesystem::path(POPSHOT_SOURCE_DIR) / "content");
    auto controllers = repo.list(".controller.json");
    // Without this, a wrong path or an empty folder would let the test pass with nothing checked.
    ASSERT_FALSE(controllers.empty());
    for (const auto& file : controllers) content.copyFromRepo(file);
    auto errors = validateContent(registry(), loaders(), content.root());
    EXPECT_TRUE(errors.empty()) << dump(errors);
}

TEST(Validate, BrokenControllerIsReportedInItsFile) {
    TempContent content;
    content.write("anim/bad.controller.json", R"({"states": 3})");
    auto errors = validateContent(registry(), loaders(), content.root());
    // Neither the number of errors nor their wording is fixed here, only that the first one names
    // the file.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].file, "anim/bad.controller.json");
}

// Every error of every group, earlier groups first, so that validation lists
// all a load of the game could report.
TEST(Validate, ListsEveryGroupsErrorsInGroupOrder) {
    TempContent content;
    content.write("materials/Good.json", R"({"color": [0, 1, 0]})");
    content.write("materials/Bad.json", R"({"color": "green"})");
    content.write("prefabs/Bad.json", R"({"objects": [{"name": "P", "components": [{"type": "Nope"}]}]})");
    content.write("scenes/Bad.json", R"({"objects": [{"components": []}]})");
    content.write("scenes/Broken.json", R"({"objects": [)");
    content.write("scenes/AlsoBroken.json", R"({"objects": ]})");

    // The two scenes that do not parse come before everything else, in name order although they
    // were written the other way round. Then come materials, prefabs and scenes whose JSON is well
    // formed but whose content is wrong. Good.json must not appear.
    EXPECT_EQ(files(validateContent(registry(), loaders(), content.root())),
              (std::vector<std::string>{"scenes/AlsoBroken.json", "scenes/Broken.json", "materials/Bad.json",
                                        "prefabs/Bad.json", "scenes/Bad.json"}));
    // Each step from here mends the earliest group left and expects the later groups' errors
    // unchanged. An empty list of objects is a valid scene.
    content.write("scenes/Broken.json", R"({"objects": []})");
    content.write("scenes/AlsoBroken.json", R"({"objects": []})");
    EXPECT_EQ(files(validateContent(registry(), loaders(), content.root())),
              (std::vector<std::string>{"materials/Bad.json", "prefabs/Bad.json", "scenes/Bad.json"}));
    content.write("materials/Bad.json", R"({"color": [0, 1, 0]})");
    EXPECT_EQ(files(validateContent(registry(), loaders(), content.root())),
              (std::vector<std::string>{"prefabs/Bad.json", "scenes/Bad.json"}));
    content.write("prefabs/Bad.json", R"({"objects": [{"name": "P"}]})");
    auto errors = validateContent(registry(), loaders(), content.root());
    ASSERT_EQ(errors.size(), 1u) << dump(errors);
    EXPECT_EQ(errors[0].toString(), "scenes/Bad.json: objects[0]: missing required key 'name'");
    content.write("scenes/Bad.json", R"({"objects": [{"name": "S", "components": [{"type": "Mover"}]}]})");
    EXPECT_TRUE(validateContent(registry(), loaders(), content.root()).empty());
}

TEST(Validate, ChecksSpritesAndRunsValidatorsWithoutStartingAnything) {
    TempContent content;
    // The sprite refers to this texture, so a real image is put in place to leave the misspelt key
    // as the only error.
    content.copyFromRepo("textures/ui/panel.png");
    content.write("textures/ui/panel_slice.sprite.json", R"({"texture": "textures/ui/panel", "bordr": [1, 1, 1, 1]})");
    auto errors = validateContent(registry(), loaders(), content.root());
    ASSERT_EQ(errors.size(), 1u) << dump(errors);
    EXPECT_EQ(errors[0].jsonPath, "bordr");

    content.write("textures/ui/panel_slice.sprite.json", R"({"texture": "textures/ui/panel", "border": [8, 8, 8, 8]})");
    // The empty enemies list has the right type and is refused only by the component's own rule,
    // which shows that validators run. The file lies in levels, so scenes outside the scenes
    // folder are covered too.
    content.write("levels/One.json", R"({"objects": [{"name": "W", "components": [
        {"type": "Wave", "fields": {"enemies": []}}, {"type": "Mover"}]}]})");
    awakeCalls = 0;
    errors = validateContent(registry(), loaders(), content.root());
    ASSERT_EQ(errors.size(), 1u) << dump(errors);
    EXPECT_EQ(errors[0].toString(),
              "levels/One.json: objects[0].components[0].fields.enemies: a wave needs at least one enemy");
    // Validation has to go far enough to run validators yet never awaken a component.
    EXPECT_EQ(awakeCalls, 0);
}

TEST(Validate, MissingDirectoryIsAnError) {
    // An empty result would read as valid content, so a mistyped folder has to give an error of
    // its own.
    EXPECT_EQ(validateContent(registry(), loaders(), "/nonexistent/popshot").size(), 1u);
}

}  // namespace
