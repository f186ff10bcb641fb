// One problem found in a content file: the file (relative to the content
// directory when the content loader read it), where in its JSON, and what
// is wrong.
#pragma once
#include <string>
#include <vector>

namespace engine {

struct ContentError {
    std::string file;      // "scenes/Level1.json"
    std::string jsonPath;  // "objects[2].components[0].fields.speed"; empty for the whole file
    std::string message;

    // "scenes/Level1.json: objects[2].fields.speed: expected a number, found a string "fast""
    std::string toString() const;
};

using ContentErrors = std::vector<ContentError>;

// Appends the errors of `more` that `to` does not hold yet.
void appendUnique(ContentErrors& to, const ContentErrors& more);

// Every error on its own line.
std::string toString(const ContentErrors& errors);

}  // namespace engine
