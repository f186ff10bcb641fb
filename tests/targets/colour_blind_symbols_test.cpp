// The colour-blind symbols the game lays over its balls: picked by the
// ball's material, loaded with the content, drawn only with the setting on.
#include "src/targets/colour_blind_symbols.h"
#include <gtest/gtest.h>
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/serial/engine_assets.h"
#include "src/settings/settings.h"

namespace popshot {
namespace {

engine::MaterialPtr material(const std::string& name, engine::Color color, engine::TexturePtr texture = nullptr) {
    return std::make_shared<engine::Material>(engine::Material{name, color, std::move(texture), false});
}

// The setting is changed by toggling, so it is flipped only when it differs from the wanted value.
// Asking for the same value twice therefore changes nothing.
void setSymbols(bool on) {
    if (Settings::get(Setting::ColourBlindSymbols) != on) Settings::toggle(Setting::ColourBlindSymbols, nullptr);
}

// A content loader with the parts it is built from. The loader is declared last because members
// are initialised in declaration order and it takes the other three; the engine's asset loaders
// are registered after that, in the constructor body.
struct Content {
    explicit Content(engine::serial::ContentDir dir) : dir(std::move(dir)) {
        engine::serial::registerEngineAssetLoaders(assets);
    }
    engine::serial::ContentDir dir;
    engine::serial::ComponentRegistry components;
    engine::serial::AssetLoaders assets;
    engine::serial::ContentLoader loader{dir, components, assets};
};

class ColourBlindSymbolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::reset();
        auto& cam = scene.createGameObject("camera");
        cam.addComponent<engine::Camera>();
        cam.transform().setPosition({0, 0, -10});
        // The symbols are loaded while the fixture's members are constructed, before this runs, so
        // a content error from that step stops the test here.
        ASSERT_TRUE(errors.empty()) << engine::toString(errors);
    }
    // The setting is reached through static calls and outlives the fixture. Without this reset, a
    // later test would start with the symbols on, and its check for an empty overlay would fail.
    void TearDown() override { setSymbols(false); }

    engine::MeshRenderer& ball(engine::Vec3 position, std::vector<engine::MaterialPtr> materials,
                               engine::MeshShape shape = engine::MeshShape::Sphere) {
        auto& go = scene.createGameObject("ball");
        go.transform().setPosition(position);
        auto& r = go.addComponent<engine::MeshRenderer>();
        r.mesh = shape;
        r.sharedMaterials = std::move(materials);
        return r;
    }
    // Each call starts from an empty frame, so quads from an earlier build are never counted
    // again. The symbols are handed over even with the setting off, which lets a test show that
    // the setting alone keeps the overlay empty.
    engine::RenderFrame build() {
        engine::RenderFrame frame;
        builder.buildScene(scene, 540, 960, frame, &symbols);
        return frame;
    }

    // The order of these members matters: the builder takes the text cache, and the symbols take
    // the content's loader and the error list, so each must come after what it uses.
    engine::Scene scene;
    engine::TextCache text;
    engine::FrameBuilder builder{text};
    Content content{engine::serial::ContentDir(POPSHOT_SOURCE_DIR "/content")};
    engine::ContentErrors errors;
    ColourBlindSymbols symbols{content.loader, errors};
    engine::MaterialPtr red = material("Red", {1, 0, 0, 1}), blue = material("Blue", {0, 0, 1, 1});
};

TEST_F(ColourBlindSymbolsTest, EveryBallColourHasItsSymbolFromTheContent) {
    for (const char* colour : {"Red", "Blue", "Green", "Yellow"}) {
        engine::TexturePtr symbol = symbols.forMaterial(colour);
        ASSERT_TRUE(symbol) << colour;
        // Comparing the pointers shows that both calls give the same texture object, not two equal
        // copies. The path has no extension: the texture named "red" is asked for as
        // "textures/symbols/red".
        EXPECT_EQ(symbol, content.loader.loadAsset<engine::Texture>("textures/symbols/" + symbol->name, errors))
            << "one texture, shared through the content's assets";
    }
    EXPECT_EQ(symbols.forMaterial("Purple"), nullptr);
    EXPECT_EQ(symbols.forMaterial(""), nullptr);
}

TEST_F(ColourBlindSymbolsTest, SymbolsFollowMaterialNamesWithTheSettingOn) {
    ball({0, 0, 0}, {red});
    ball({1, 0, 0}, {blue});
    ball({2, 0, 0}, {red});
    ball({3, 0, 0}, {material("Purple", {1, 0, 1, 1})});
    ball({4, 0, 0}, {material("Green", {0, 1, 0, 1})}, engine::MeshShape::Box);
    // The setting is still off, so the same five balls that give symbols below must give none
    // here.
    EXPECT_TRUE(build().overlay.empty());

    setSymbols(true);
    engine::RenderFrame frame = build();
    ASSERT_EQ(frame.overlay.size(), 2u);  // red (two balls) and blue; no purple file, boxes are no balls
    // Symbols with the same texture share one overlay batch, and each symbol is a quad of four
    // vertices. Two red balls give 8 vertices and one blue ball gives 4, so 2 + 1 = 3 quads.
    size_t quads = frame.overlay[0].vertices.size() / 4 + frame.overlay[1].vertices.size() / 4;
    EXPECT_EQ(quads, 3u);
    for (const auto& b : frame.overlay) EXPECT_TRUE(b.texture->name == "red" || b.texture->name == "blue");
    // In front of the ball, towards the camera at z = -10.
    EXPECT_LT(frame.overlay[0].vertices[0].position.z, -0.5f);
}

TEST_F(ColourBlindSymbolsTest, AFaceBallsSymbolMovesAsideSmaller) {
    setSymbols(true);
    // The plain ball is both made first and farther from the camera at z = -10, so its symbol
    // fills vertices 0 to 3 and the face ball's fills 4 to 7.
    ball({0, 0, 20}, {red});
    auto face = std::make_shared<engine::Texture>();
    face->name = "happy";
    face->width = face->height = 2;
    // Two by two pixels of four bytes each make 16 bytes, all at 255 for opaque white.
    face->rgba.assign(16, 255);
    // What makes this a face ball is the second, textured material; the first one still decides
    // the symbol, so both balls end up in the red batch.
    ball({0, 0, 0}, {red, material("Face", engine::Color::white(), face)});
    engine::RenderFrame frame = build();
    ASSERT_EQ(frame.overlay.size(), 1u);
    const auto& v = frame.overlay[0].vertices;
    ASSERT_EQ(v.size(), 8u);
    float plainWidth = v[1].position.x - v[0].position.x, asideWidth = v[5].position.x - v[4].position.x;
    EXPECT_LT(asideWidth, plainWidth * 0.7f);
    // Lower right of the face ball's centre, straight ahead of the camera.
    engine::Vec3 centre = (v[4].position + v[6].position) * 0.5f;
    // The ball itself is at x = 0 and y = 0, so the centre of its quad, halfway between two
    // opposite corners, directly gives how far the symbol was moved.
    EXPECT_GT(centre.x, 0.1f);
    EXPECT_LT(centre.y, -0.1f);
}

// A broken symbol is a content error that names its file, as any broken
// texture is; the other colours keep theirs.
TEST(ColourBlindSymbolsContent, ABrokenSymbolIsReportedAgainstItsFile) {
    engine::serial::ContentDir dir(POPSHOT_SOURCE_DIR "/content");
    // The bad bytes have to replace the picture before the symbols are constructed, because their
    // constructor loads the textures and reports the errors.
    dir.addFile("textures/symbols/red.png", "not a picture");
    Content content{dir};
    engine::ContentErrors errors;
    ColourBlindSymbols symbols(content.loader, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "textures/symbols/red.png");
    EXPECT_NE(errors[0].message.find("not a readable PNG"), std::string::npos) << errors[0].message;
    EXPECT_EQ(symbols.forMaterial("Red"), nullptr);
    EXPECT_TRUE(symbols.forMaterial("Blue"));
}

}  // namespace
}  // namespace popshot
