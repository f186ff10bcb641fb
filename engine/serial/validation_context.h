// Handed to a component type's validator after a file has loaded, so that
// game rules ("a wave has at least one enemy") are reported like any other
// content error.
#pragma once
#include <string>
#include "engine/json/content_error.h"

namespace engine {
class GameObject;
}

namespace engine::serial {

// What the file being checked can tell its validators beyond their own
// component: where its objects stand in the JSON, and which content files
// exist.
class ValidationSite {
public:
    virtual ~ValidationSite() = default;
    // The JSON path of `object` in the file, or of its nearest ancestor the
    // file writes (a prefab's parts stand where the instance does).
    virtual std::string pathOf(const GameObject& object) const = 0;
    virtual bool contentHas(const std::string& file) const = 0;
};

class ValidationContext {
public:
    // `path` is the JSON path of the component's fields.
    ValidationContext(std::string file, std::string path, ContentErrors& errors, const ValidationSite* site = nullptr)
        : file_(std::move(file)), path_(std::move(path)), errors_(errors), site_(site) {}

    void error(const std::string& message) { errors_.push_back({file_, path_, message}); }
    void fieldError(const std::string& field, const std::string& message);
    // At element `index` of list field `field`.
    void elementError(const std::string& field, size_t index, const std::string& message);
    // At key `key` ("transform", or empty for the object itself) of another
    // object of the file; at this component when the file does not say where
    // the object stands.
    void objectError(const GameObject& object, const std::string& key, const std::string& message);
    // False, after reporting it with the range, when field `field` holds a
    // value outside [lowest, highest].
    bool inRange(const std::string& field, double value, double lowest, double highest);
    // Whether content file `name` ("textures/symbols/red.png") exists.
    bool contentHas(const std::string& name) const { return site_ && site_->contentHas(name); }
    const std::string& file() const { return file_; }

private:
    std::string file_;
    std::string path_;
    ContentErrors& errors_;
    const ValidationSite* site_;
};

// "must be from 0.001 to 1000, found 1e+30"
std::string rangeMessage(double value, double lowest, double highest);

}  // namespace engine::serial
