/*
 * Turns a compiler's type name into a readable one and drops its namespace.
 */
#include "engine/core/type_names.h"
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine {

std::string cppTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates the result with malloc, hence std::free; on failure the raw name is
    // used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

}  // namespace engine
