// Readable C++ type names for messages ("engine::Collider" -> "Collider").
#pragma once
#include <string>
#include <typeinfo>

namespace engine {

std::string cppTypeName(const std::type_info& type);

}  // namespace engine
