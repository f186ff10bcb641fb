// The bookkeeping behind level copies and component look-ups: the cast that
// remembers failures, the table of values per type, the render lists that
// keep each entry's place, the table of copies, the objects' memory.
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>
#include "engine/core/component_cast.h"
#include "engine/core/enabled_components.h"
#include "engine/core/game_object.h"
#include "engine/core/object_pool.h"
#include "engine/core/remap_table.h"
#include "engine/core/scene.h"
#include "engine/core/type_table.h"

using namespace engine;

namespace {

class Base : public Behaviour {
    ENGINE_COMPONENT(Base)
};
// A look-up for Base must accept this type through inheritance, although its exact type is not
// Base.
class Derived : public Base {
    ENGINE_COMPONENT(Derived)
};
class Other : public Behaviour {
    ENGINE_COMPONENT(Other)
};

TEST(ComponentAsTest, AFailureRememberedForOneTypeLeavesOtherTypesAlone) {
    Scene scene;
    GameObject& go = scene.createGameObject("go");
    Other& other = go.addComponent<Other>();
    Derived& derived = go.addComponent<Derived>();
    Base& base = go.addComponent<Base>();
    // The first round meets each pair of types afresh; the later rounds repeat the same casts once
    // their outcomes may have been remembered.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(componentAs<Base>(&other), nullptr);
        EXPECT_EQ(componentAs<Base>(&derived), &derived);
        EXPECT_EQ(componentAs<Base>(&base), &base);
        // The same target type fails for base and succeeds for derived on the next line, so a
        // failure has to be remembered for the pair of types and not for the target alone.
        EXPECT_EQ(componentAs<Derived>(&base), nullptr);
        EXPECT_EQ(componentAs<Derived>(&derived), &derived);
        EXPECT_EQ(componentAs<Other>(&other), &other);
    }
    EXPECT_EQ(componentAs<Base>(static_cast<Component*>(nullptr)), nullptr);
    // The order is that of adding, derived before base, and other is skipped.
    EXPECT_EQ(go.getComponents<Base>(), (std::vector<Base*>{&derived, &base}));
}

// Each N makes a distinct type, which gives the table test many type_info keys without writing a
// class for each.
template <int N>
struct Tag {};

template <int... N>
std::vector<const std::type_info*> tagTypes(std::integer_sequence<int, N...>) {
    // The pack expands to the addresses for Tag<0>, Tag<1> and so on. type_info objects live until
    // the program ends, so the pointers stay valid.
    return {&typeid(Tag<N>)...};
}

TEST(TypeTableTest, KeepsEveryTypesValuePastGrowingAndFindsNoOther) {
    std::vector<const std::type_info*> types = tagTypes(std::make_integer_sequence<int, 40>{});
    TypeTable<int> table;
    EXPECT_EQ(table.find(*types[0]), nullptr);
    // Stops one short: 39 of the 40 types go in, and the last is kept back to be looked up as
    // absent.
    for (size_t i = 0; i + 1 < types.size(); ++i) table.put(*types[i], static_cast<int>(i));
    // A second put for the same type replaces its value, so type 3 reads -3 below and not 3.
    table.put(*types[3], -3);
    for (size_t i = 0; i + 1 < types.size(); ++i) {
        const int* value = table.find(*types[i]);
        ASSERT_NE(value, nullptr) << i;
        EXPECT_EQ(*value, i == 3 ? -3 : static_cast<int>(i));
    }
    EXPECT_EQ(table.find(*types.back()), nullptr);
}

// A bare Object that can be listed, so the list and the table of copies can be tested without a
// scene or a component.
struct Listed : Object, EnabledListed<Listed> {};

TEST(EnabledComponentsTest, RemovalMovesTheLastEntryIntoTheGapAndRepeatsAreIgnored) {
    using List = EnabledComponents<Listed>;
    std::vector<std::unique_ptr<Listed>> items;
    // The list keeps plain pointers while items owns the objects, so the entries have to be out of
    // the list before items is destroyed.
    for (int i = 0; i < 5; ++i) items.push_back(std::make_unique<Listed>());
    Listed *a = items[0].get(), *b = items[1].get(), *c = items[2].get(), *d = items[3].get(), *e = items[4].get();
    for (Listed* item : {a, b, c, d}) List::add(item);
    List::add(b);
    EXPECT_EQ(List::all(), (std::vector<Listed*>{a, b, c, d}));
    // b leaves index 1, the last entry d moves there and c stays where it was: a, d, c.
    List::remove(b);
    EXPECT_EQ(List::all(), (std::vector<Listed*>{a, d, c}));
    // e was not added yet and b is already out, so neither removal may disturb the entries
    // present.
    List::remove(e);
    List::remove(b);
    EXPECT_EQ(List::all(), (std::vector<Listed*>{a, d, c}));
    // c is the last entry, so nothing has to move; e and b then go to the end. That b can return
    // shows its removal was fully forgotten.
    List::remove(c);
    List::add(e);
    List::add(b);
    EXPECT_EQ(List::all(), (std::vector<Listed*>{a, d, e, b}));
    // The last entry b fills index 0, giving b, d, e. Its noted place must follow it, or the
    // removals below would take out the wrong entry.
    List::remove(a);
    EXPECT_EQ(List::all(), (std::vector<Listed*>{b, d, e}));
    // The list is shared by the whole program and not owned by this test, so it is left empty.
    for (Listed* item : {b, d, e}) List::remove(item);
    EXPECT_TRUE(List::all().empty());
}

TEST(RemapTableTest, FindsEveryCopyAndNothingElse) {
    std::vector<std::unique_ptr<Listed>> originals, copies;
    for (int i = 0; i < 1000; ++i) {
        originals.push_back(std::make_unique<Listed>());
        copies.push_back(std::make_unique<Listed>());
    }
    RemapTable table;
    EXPECT_EQ(table.find(originals[0].get()), nullptr);
    for (size_t i = 0; i < originals.size(); ++i) table.add(originals[i].get(), copies[i].get());
    // Adding an original again replaces its copy, and two originals may share one: 7 and 8 now
    // both lead to copies[8].
    table.add(originals[7].get(), copies[8].get());
    for (size_t i = 0; i < originals.size(); ++i)
        EXPECT_EQ(table.find(originals[i].get()), i == 7 ? copies[8].get() : copies[i].get()) << i;
    // The table works one way only: a copy is not a key.
    for (auto& copy : copies) EXPECT_EQ(table.find(copy.get()), nullptr);
    EXPECT_EQ(table.find(nullptr), nullptr);
}

// Each original's registry slot notes its entry: a note left by an earlier
// table, or by an original whose slot a newcomer took, must find nothing.
TEST(RemapTableTest, NotesOfAnEarlierTableOrOfADeadOriginalFindNothing) {
    auto kept = std::make_unique<Listed>();
    auto doomed = std::make_unique<Listed>();
    auto other = std::make_unique<Listed>();
    auto copy = std::make_unique<Listed>();
    {
        // This table is gone at the end of the block, but the notes it left in the registry slots
        // are not wiped with it.
        RemapTable earlier;
        earlier.add(kept.get(), copy.get());
        earlier.add(doomed.get(), copy.get());
    }
    // Read before the reset, since the handle goes with the object.
    uint32_t doomedSlot = doomed->handle().index;
    doomed.reset();
    auto newcomer = std::make_unique<Listed>();
    // The rest proves something only if the newcomer really sits in the dead original's slot, so
    // the test stops here if it does not.
    ASSERT_EQ(newcomer->handle().index, doomedSlot);
    RemapTable table;
    // As many entries as the earlier table had, so that an old note can point at an entry in use
    // here. find must then notice that the entry belongs to another original.
    table.add(other.get(), copy.get());
    table.add(copy.get(), other.get());
    EXPECT_EQ(table.find(kept.get()), nullptr);
    EXPECT_EQ(table.find(newcomer.get()), nullptr);
    EXPECT_EQ(table.find(other.get()), copy.get());
    // Adding kept writes a fresh note over the old one, and the look-up works again.
    table.add(kept.get(), other.get());
    EXPECT_EQ(table.find(kept.get()), other.get());
}

// Blocks of one size are reused, blocks of different sizes never overlap,
// and large ones come from the general heap.
TEST(ObjectPoolTest, BlocksOfEverySizeHoldTheirBytesAndComeBackForTheirSize) {
    std::vector<std::pair<std::byte*, size_t>> blocks;
    // Sizes 1, 8, 15 and so on up to 1100, which makes 158 blocks, all held at the same time.
    for (size_t size = 1; size <= 1100; size += 7) {
        auto* block = static_cast<std::byte*>(detail::allocateObject(size));
        ASSERT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0u) << size;
        // The fill is the low byte of the size, 4 for 260 bytes. It differs for each of these
        // sizes, so a block written over by another one shows up.
        std::memset(block, static_cast<int>(size & 0xff), size);
        blocks.emplace_back(block, size);
    }
    // Checked only once the last block has been written; a check inside the first loop would miss
    // damage done by later blocks.
    for (auto& [block, size] : blocks)
        for (size_t i = 0; i < size; ++i) ASSERT_EQ(block[i], static_cast<std::byte>(size & 0xff)) << size;
    // The size has to be handed back with the block, and it is the one that was asked for.
    for (auto& [block, size] : blocks) detail::freeObject(block, size);
#if !defined(__SANITIZE_ADDRESS__)
    // The last freed block of a size is the next one handed out for it.
    auto [lastSmall, lastSize] = blocks[100];
    // Entry 100 is the block of 1 + 7 * 100 = 701 bytes. It is already freed, so only its address
    // is compared and its bytes are not read.
    void* again = detail::allocateObject(lastSize);
    EXPECT_EQ(again, lastSmall);
    detail::freeObject(again, lastSize);
#endif
}

}  // namespace
