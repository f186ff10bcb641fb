#include "engine/json/content_error.h"
// Handed to a component type's validator after a file has loaded, so that
// game rules ("a wave has at least one enemy") are reported like any other
// content error.
#pragma once
#include <string>

namespace engine::serial {

class ValidationContext {
public:
    // `path` is the JSON path of the component's fields.
    ValidationContext(std::string file, std::string path, ContentErrors& errors)
        : file_(std::move(file)), path_(std::move(path)), errors_(errors) {}

    void error(const std::string& message) { errors_.push_back({file_, path_, message}); }
    void fieldError(const std::string& field, const std::string& message);
    // At element `index` of list field `field`.
    void elementError(const std::string& field, size_t index, const std::string& message);
    const std::string& file() const { return file_; }

private:
    std::string file_;
    std::string path_;
    ContentErrors& errors_;
};

}  // namespace engine::serial
