// Reads a component's fields (its one `fields(v)` list, see reflect.h) from
// a JSON object. Supported field types: bool, integers, floats,
// std::string, Vec2/Vec3/Vec4/Rect/Color (arrays), enums (integers, or names
// where EnumNames has a table), Ref<T> ("#id" or a prefab path), asset
// pointers std::shared_ptr<T> (content paths), std::vector and
// std::optional of any of these. Keys no field claims are errors.
#pragma once
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>
#include "engine/core/game_object.h"
#include "engine/json/json_path.h"
#include "engine/json/json_text.h"
#include "engine/math/color.h"
#include "engine/math/ray.h"
#include "engine/math/vec.h"
#include "engine/serial/enum_names.h"
#include "engine/serial/field_context.h"

namespace engine::serial {

namespace detail {
// The primary templates answer false and the partial specialisations answer true, so read() can
// choose its branch at compile time. They match the bare type only; a const-qualified std::vector
// would fall to the primary and answer false.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};
// Depends on a template parameter, so the static_assert in the last branch of read() fires only
// when a field of an unsupported type is really read. A plain false there could be rejected for
// supported types too.
template <class>
inline constexpr bool UNSUPPORTED = false;

std::string enumChoices(std::span<const char* const> names);
}  // namespace detail

// Holds references to the JSON object and the context, so both must outlive the reader. finish()
// belongs after the fields have been read, since a key counts as known only once it has been asked
// for.
class FieldReader {
public:
    // `owner` names what the fields belong to in messages ("Rigidbody").
    FieldReader(const Json& object, std::string path, std::string owner, FieldContext& context)
        : object_(object), path_(std::move(path)), owner_(std::move(owner)), context_(context) {}

    // An absent key leaves the field as it was. That keeps a new component's default, and lets an
    // override in a prefab instance change only the fields it names.
    template <class T>
    void operator()(const char* name, T& field) {
        if (const Json* value = find(name)) read(*value, field, jsonKey(path_, name));
    }
    // The value of key `name` if present; the key counts as known either way.
    const Json* find(const char* name);
    // Reports every key of the object that no field claimed.
    void finish() const;

    template <class T>
    void read(const Json& v, T& field, const std::string& path);

private:
    void expected(const Json& v, const std::string& path, const std::string& what) const;
    // `count` numbers, or up to `count` when `minimum` is less.
    bool readFloats(const Json& v, float* out, size_t minimum, size_t count, const std::string& path) const;
    template <class T>
    void readInteger(const Json& v, T& field, const std::string& path) const;
    template <class E>
    void readEnum(const Json& v, E& field, const std::string& path) const;
    template <class T>
    void readRef(const Json& v, Ref<T>& field, const std::string& path);
    template <class T>
    static std::string bind(Ref<T>& slot, const LocalTarget& target, const std::string& wanted);

    const Json& object_;
    std::string path_;
    std::string owner_;
    FieldContext& context_;
    std::vector<std::string> names_;
};

// Reports a value of the wrong kind through the context and returns normally, so callers that need
// to know must compare the error count. A failed read leaves a number, string, bool or enum field
// unchanged, but containers may already have been altered.
template <class T>
void FieldReader::read(const Json& v, T& field, const std::string& path) {
    // Must come before the integral branch: std::is_integral_v<bool> is true, so a bool field
    // would otherwise be read as a number.
    if constexpr (std::is_same_v<T, bool>) {
        if (v.is_boolean())
            field = v.get<bool>();
        else
            expected(v, path, "true or false");
    } else if constexpr (std::is_integral_v<T>) {
        readInteger(v, field, path);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number()) return expected(v, path, "a number");
        T value = static_cast<T>(v.get<double>());
        // Tested after narrowing to the field's type: 1e39 is finite as a double but becomes
        // infinity as a float, and is refused here.
        if (!std::isfinite(value)) return expected(v, path, "a number in range");
        field = value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (v.is_string())
            field = v.get<std::string>();
        else
            expected(v, path, "a string");
    } else if constexpr (std::is_same_v<T, Vec2>) {
        float f[2];
        if (readFloats(v, f, 2, 2, path)) field = {f[0], f[1]};
    } else if constexpr (std::is_same_v<T, Vec3>) {
        float f[3];
        if (readFloats(v, f, 3, 3, path)) field = {f[0], f[1], f[2]};
    } else if constexpr (std::is_same_v<T, Vec4>) {
        float f[4];
        if (readFloats(v, f, 4, 4, path)) field = {f[0], f[1], f[2], f[3]};
    } else if constexpr (std::is_same_v<T, Rect>) {
        float f[4];
        if (readFloats(v, f, 4, 4, path)) field = {f[0], f[1], f[2], f[3]};
    } else if constexpr (std::is_same_v<T, Color>) {
        // The fourth number is optional and starts at 1, so [1, 0, 0] gives {1, 0, 0, 1}.
        float f[4] = {1, 1, 1, 1};
        if (readFloats(v, f, 3, 4, path)) field = {f[0], f[1], f[2], f[3]};
    } else if constexpr (std::is_enum_v<T>) {
        readEnum(v, field, path);
    } else if constexpr (detail::IsRef<T>::value) {
        readRef(v, field, path);
    } else if constexpr (detail::IsShared<T>::value) {
        using Asset = typename T::element_type;
        if (v.is_null()) return field.reset();
        if (!v.is_string()) return expected(v, path, "an asset path such as \"materials/Red\"");
        // The context hands back an untyped pointer, so this cast is right only while the key and
        // the cast name the same Asset type. A null result is assigned as well and clears the
        // field.
        field = std::static_pointer_cast<Asset>(context_.asset(assetKey<Asset>(), v.get<std::string>(), path));
    } else if constexpr (detail::IsOptional<T>::value) {
        if (v.is_null()) return field.reset();
        // An empty optional gets a default value first so that there is something to read into;
        // one that already holds a value is updated in place. If the read then fails, the optional
        // stays engaged.
        if (!field) field.emplace();
        read(v, *field, path);
    } else if constexpr (detail::IsVector<T>::value) {
        // std::vector<bool> returns proxy objects instead of bool&, which read() could not take as
        // its field.
        static_assert(!std::is_same_v<typename T::value_type, bool>, "use std::vector<char> or a struct");
        if (!v.is_array()) return expected(v, path, "an array");
        // Sized before reading: references bind later into these elements.
        field.clear();
        // Clearing first makes every element fresh, so an override replaces a list and does not
        // merge with it: [7] over [1, 2, 3] leaves [7].
        field.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i) read(v[i], field[i], jsonIndex(path, i));
    } else {
        static_assert(detail::UNSUPPORTED<T>, "field type not supported by the scene loader");
    }
}

template <class T>
void FieldReader::readInteger(const Json& v, T& field, const std::string& path) const {
    if (!v.is_number_integer()) return expected(v, path, "a whole number");
    // The number is fetched with the signedness the JSON library stored, so it cannot wrap before
    // the range test. For a uint8_t field, 255 passes while 300 and -1 are refused.
    bool fits = v.is_number_unsigned() ? std::in_range<T>(v.get<uint64_t>()) : std::in_range<T>(v.get<int64_t>());
    if (!fits) return expected(v, path, "a whole number that fits");
    field = v.is_number_unsigned() ? static_cast<T>(v.get<uint64_t>()) : static_cast<T>(v.get<int64_t>());
}

template <class E>
void FieldReader::readEnum(const Json& v, E& field, const std::string& path) const {
    constexpr auto NAMES = EnumNames<E>::NAMES;
    using Number = std::underlying_type_t<E>;
    if (v.is_string() && !NAMES.empty()) {
        std::string text = v.get<std::string>();
        // A name's position in the table becomes the enum's value, so the table must follow the
        // enumerators in order from 0 without gaps. An unknown name falls through to the error at
        // the end.
        for (size_t i = 0; i < NAMES.size(); ++i)
            if (text == NAMES[i]) return void(field = static_cast<E>(i));
    } else if (v.is_number_integer()) {
        bool fits =
            v.is_number_unsigned() ? std::in_range<Number>(v.get<uint64_t>()) : std::in_range<Number>(v.get<int64_t>());
        // With a name table an integer must also be a valid index: three names allow 0 to 2.
        // Without a table, whatever fits the underlying type is accepted.
        if (fits && !NAMES.empty())
            fits = v.get<int64_t>() >= 0 && v.get<int64_t>() < static_cast<int64_t>(NAMES.size());
        if (fits) return void(field = static_cast<E>(v.get<Number>()));
    }
    expected(v, path, NAMES.empty() ? "a whole number" : detail::enumChoices(NAMES));
}

template <class T>
void FieldReader::readRef(const Json& v, Ref<T>& field, const std::string& path) {
    if (v.is_null()) return field.reset();
    if (!v.is_string()) return expected(v, path, "a reference: \"#id\" or a prefab path");
    std::string text = v.get<std::string>();
    std::string wanted = context_.typeName(typeid(T));
    if (text.starts_with('#')) {
        // The binder keeps this raw address until FileBuild::finish() runs it, so neither the
        // component nor a vector holding the field may move or be resized before then. Until that
        // moment the field keeps its old value.
        Ref<T>* slot = &field;
        context_.bindLater(text.substr(1), path,
                           [slot, wanted](const LocalTarget& target) { return bind(*slot, target, wanted); });
        return;
    }
    // The text names the prefab; the path is where the field stands in the JSON.
    GameObject* root = context_.prefab(text, path);  // NOLINT(readability-suspicious-call-argument)
    // No message is added here; FileBuild::prefab() has already marked the file as failed.
    if (!root) return;
    std::string problem = bind(field, LocalTarget{root, nullptr, "the root of prefab '" + text + "'"}, wanted);
    if (!problem.empty()) context_.error(path, problem);
}

// Returns an empty string on success, otherwise a message that the caller reports at the field's
// path. The slot is written only on success.
template <class T>
std::string FieldReader::bind(Ref<T>& slot, const LocalTarget& target, const std::string& wanted) {
    if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Transform>) {
        if (target.component)
            return "a " + wanted + " reference takes an object id, but " + target.description + " is a component";
        if constexpr (std::is_same_v<T, GameObject>)
            slot = target.object;
        else
            slot = &target.object->transform();
    } else {
        // A component id is tested with dynamic_cast, so a reference to a base class accepts a
        // derived component. An object id or a prefab root is searched for a component of the
        // wanted type instead.
        T* found = target.component ? dynamic_cast<T*>(target.component) : target.object->getComponent<T>();
        if (!found)
            return "expected a reference to a " + wanted + ", but " + target.description +
                   (target.component ? " is not one" : " has no " + wanted);
        slot = found;
    }
    return {};
}

}  // namespace engine::serial
