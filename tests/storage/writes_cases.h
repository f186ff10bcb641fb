// The two ways the store can be written, for tests that must hold for both:
// at once in the frame, and on the writer thread.
#pragma once
#include <gtest/gtest.h>
#include "engine/storage/file_saver.h"

namespace test_support {

struct WritesCase {
    const char* name;
    engine::FileSaver::Writes writes;
};

inline auto bothWaysOfWriting() {
    return ::testing::Values(WritesCase{"Now", engine::FileSaver::Writes::Now},
                             WritesCase{"InBackground", engine::FileSaver::Writes::InBackground});
}

}  // namespace test_support
