// A fresh folder for one test, removed with everything in it afterwards.
#pragma once
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdlib.h>
#include <string>

namespace test_support {

class TempDir {
public:
    // A gtest ASSERT cannot be used in a constructor, so a failure here is recorded and the test
    // goes on.
    TempDir() {
        // mkdtemp overwrites the six X's in place with the name it chose, so the pattern must be a
        // writable string and path_ is taken from it only afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "popshot-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        path_ = pattern;
    }
    ~TempDir() {
        // With an error code remove_all reports failure instead of throwing, and an exception
        // leaving a destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // Two copies would own one folder, and the first to go would delete it under the other.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A missing file and an empty one both give an empty string.
inline std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
    // The unnamed stream closes at the end of the statement, so the text is written out before the
    // caller reads the file.
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace test_support
