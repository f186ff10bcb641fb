/*
 * Gives the loader tests two registries, built on first use and kept for the whole process, and
 * temporary folders that each live as long as their TempContent.
 */
#include "tests/serial/content_fixture.h"
#include <atomic>
#include <fstream>
#include <unistd.h>
#include "engine/serial/engine_assets.h"
#include "engine/serial/engine_components.h"

namespace serial_test {

namespace fs = std::filesystem;
using namespace engine;
using namespace engine::serial;

ComponentRegistry& registry() {
    static ComponentRegistry r = [] {
        ComponentRegistry made;
        registerEngineComponents(made);
        made.add<Mover>("Mover");
        made.add<Wave>("Wave", [](const Wave& wave, ValidationContext& v) {
            if (wave.enemies.empty()) v.fieldError("enemies", "a wave needs at least one enemy");
        });
        return made;
    }();
    return r;
}

AssetLoaders& loaders() {
    static AssetLoaders l = [] {
        AssetLoaders made;
        registerEngineAssetLoaders(made);
        return made;
    }();
    return l;
}

TempContent::TempContent() {
    // Process id and counter together keep apart the folders of parallel processes and those of
    // one process.
    static std::atomic<int> counter{0};
    root_ =
        fs::temp_directory_path() / ("popshot_serial_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    // Clears what an earlier process with the same id may have left.
    fs::remove_all(root_);
    fs::create_directories(root_);
}

TempContent::~TempContent() {
    // With an error code a failed removal is ignored; without one it could throw out of the
    // destructor and end the program.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void TempContent::write(const std::string& name, const std::string& text) const {
    fs::create_directories((root_ / name).parent_path());
    std::ofstream(root_ / name, std::ios::binary) << text;
}

void TempContent::copyFromRepo(const std::string& name) const {
    fs::create_directories((root_ / name).parent_path());
    fs::copy_file(fs::path(POPSHOT_SOURCE_DIR) / "content" / name, root_ / name, fs::copy_options::overwrite_existing);
}

std::string dump(const ContentErrors& errors) { return toString(errors); }

}  // namespace serial_test
