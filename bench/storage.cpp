// What saving the store costs the frame that saves: a flush that writes at
// once (temporary file, two fsyncs, rename) against one that hands the
// values to the writer thread. The data folder is a fresh folder beside the
// build (on the disk the game's data folder lives on, not a memory file
// system), or $POPSHOT_BENCH_DIR.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include "engine/storage/int_store.h"

namespace {

class BenchDir {
public:
    BenchDir() {
        const char* base = std::getenv("POPSHOT_BENCH_DIR");
        std::string pattern = (std::filesystem::path(base ? base : ".") / "popshot-bench-store-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Each iteration is one won level: the level reached goes up and is saved.
void flushAWin(benchmark::State& state, engine::FileSaver::Writes writes) {
    BenchDir dir;
    if (dir.path().empty()) {
        state.SkipWithError("cannot make a folder for the store");
        return;
    }
    engine::IntStore store(dir.path() / "store.txt", "bench", engine::IntStore::Access::ReadWrite, {writes});
    store.set("sound_enabled", 1);
    store.set("vibration_enabled", 1);
    int32_t level = 0;
    for (auto _ : state) {
        store.set("fake_level_index", ++level);
        if (!store.flush()) state.SkipWithError("the store could not be saved");
        state.PauseTiming();
        // Spaced as wins are: the writer is done before the next one.
        store.finish();
        state.ResumeTiming();
    }
}

void BM_StoreFlushNow(benchmark::State& state) { flushAWin(state, engine::FileSaver::Writes::Now); }
void BM_StoreFlushInBackground(benchmark::State& state) { flushAWin(state, engine::FileSaver::Writes::InBackground); }

// A fixed count: the waits for the writer are left out of the time, so the
// library's own choice would run the cheap hand-over for minutes.
BENCHMARK(BM_StoreFlushNow)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_StoreFlushInBackground)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
