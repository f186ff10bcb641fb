// The drawing benchmarks' own option, --screen=WxH: the window's size in
// pixels (540 x 960 unless given). It is taken out of the arguments before
// Google Benchmark reads the rest, so each program has its own main.
#pragma once
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <string>

namespace bench {

struct ScreenSize {
    int width = 540, height = 960;
};

inline ScreenSize& screenSize() {
    static ScreenSize size;
    return size;
}

// Reads "WxH" (each side 1 to 16384 pixels); false when it is not that.
inline bool parseScreenSize(const std::string& text, ScreenSize& out) {
    int width = 0, height = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &tail) != 2) return false;
    if (width < 1 || height < 1 || width > 16384 || height > 16384) return false;
    out = {width, height};
    return true;
}

// Takes --screen=WxH out of argv; prints what is wrong and returns false
// for a bad value.
inline bool takeScreenOption(int& argc, char** argv) {
    const char* prefix = "--screen=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) != 0) {
            argv[kept++] = argv[i];
            continue;
        }
        std::string value = argv[i] + std::strlen(prefix);
        if (!parseScreenSize(value, screenSize())) {
            std::fprintf(stderr, "%s: --screen must be WxH in pixels, each side 1 to 16384 (as 1080x2400), got '%s'\n",
                         argv[0], value.c_str());
            return false;
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return true;
}

inline int runWithScreenOption(int argc, char** argv) {
    if (!takeScreenOption(argc, argv)) return 2;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
