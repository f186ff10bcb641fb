// The game's store file: what players' devices already hold reads as before,
// and the game writes the very bytes it always has.
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include "app/lib/program_names.h"
#include "engine/storage/int_store.h"
#include "tests/support/game_fixture.h"

namespace popshot::testing {
namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(StoreFile, AFileSavedBeforeReadsAndIsWrittenAgainByteForByte) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "store.txt";
    std::ofstream(file, std::ios::binary) << "popshot-int-store 1\ncolour_blind_symbols=1\nfake_level_index=4\n";
    engine::IntStore store(file, app::PROGRAM_NAME);
    EXPECT_EQ(store.get("colour_blind_symbols", 0), 1);
    EXPECT_EQ(store.get("fake_level_index", 0), 4);
    store.set("fake_level_index", 5);
    store.set("sound_enabled", 0);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(file), "popshot-int-store 1\ncolour_blind_symbols=1\nfake_level_index=5\nsound_enabled=0\n");
}

}  // namespace
}  // namespace popshot::testing
