// The bookkeeping behind level copies and component look-ups: the cast that
// remembers failures, the render lists that keep each entry's place, the
// flat table of copies.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "engine/core/component_cast.h"
#include "engine/core/enabled_components.h"
#include "engine/core/game_object.h"
#include "engine/core/remap_table.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {

class Base : public Behaviour {
    ENGINE_COMPONENT(Base)
};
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
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(componentAs<Base>(&other), nullptr);
        EXPECT_EQ(componentAs<Base>(&derived), &derived);
        EXPECT_EQ(componentAs<Base>(&base), &base);
        EXPECT_EQ(componentAs<Derived>(&base), nullptr);
        EXPECT_EQ(componentAs<Derived>(&derived), &derived);
        EXPECT_EQ(componentAs<Other>(&other), &other);
    }
    EXPECT_EQ(componentAs<Base>(static_cast<Component*>(nullptr)), nullptr);
    EXPECT_EQ(go.getComponents<Base>(), (std::vector<Base*>{&derived, &base}));
}

struct Listed : Object, EnabledListed<Listed> {};

TEST(EnabledComponentsTest, RemovalMovesTheLastEntryIntoTheGapAndRepeatsAreIgnored) {
    using List = EnabledComponents<Listed>;
    std::vector<std::unique_ptr<Listed>> items;
    for (int i = 0; i < 5; ++i) items.push_back(std::make_unique<Listed>());
    Listed *a = items[0].get(), *b = items[1].get(), *c = items[2].get(), *d = items[3].get(), *e = items[4].get();
    for (Listed* item : {a, b, c, d}) List::add(item);
    List::add(b);
    EXPECT_EQ(List::all(), (std::vector<Listed*>{a, b, c, d}));
    List::remove(b);
    EXPECT_EQ(List::all(), (std::vector<Listed*>{a, d, c}));
    List::remove(e);
    List::remove(b);
    EXPECT_EQ(List::all(), (std::vector<Listed*>{a, d, c}));
    List::remove(c);
    List::add(e);
    List::add(b);
    EXPECT_EQ(List::all(), (std::vector<Listed*>{a, d, e, b}));
    List::remove(a);
    EXPECT_EQ(List::all(), (std::vector<Listed*>{b, d, e}));
    for (Listed* item : {b, d, e}) List::remove(item);
    EXPECT_TRUE(List::all().empty());
}

TEST(RemapTableTest, FindsEveryCopyPastItsReservedRoomAndNothingElse) {
    std::vector<std::unique_ptr<Listed>> originals, copies;
    for (int i = 0; i < 1000; ++i) {
        originals.push_back(std::make_unique<Listed>());
        copies.push_back(std::make_unique<Listed>());
    }
    RemapTable table;
    EXPECT_EQ(table.find(originals[0].get()), nullptr);
    table.reserve(10);
    for (size_t i = 0; i < originals.size(); ++i) table.add(originals[i].get(), copies[i].get());
    table.add(originals[7].get(), copies[8].get());
    for (size_t i = 0; i < originals.size(); ++i)
        EXPECT_EQ(table.find(originals[i].get()), i == 7 ? copies[8].get() : copies[i].get()) << i;
    for (auto& copy : copies) EXPECT_EQ(table.find(copy.get()), nullptr);
    EXPECT_EQ(table.find(nullptr), nullptr);
}

}  // namespace
