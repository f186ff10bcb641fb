// A key per C++ asset type that works for types only declared here
// (typeid needs a complete type; the animation controller is not one).
#pragma once

namespace engine::serial {

using AssetKey = const void*;

template <class T>
AssetKey assetKey() {
    static const char key = 0;
    return &key;
}

}  // namespace engine::serial
