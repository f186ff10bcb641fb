/*
 * Checks what trace::emit hands to the sink that is installed. The fixture's sink stores each
 * event's name and its fields, dumped as text, in a list that the tests read after emitting. The
 * sink is set outside the fixture, so each test installs its own and removes it at the end.
 */
#include "src/trace/trace.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "src/trace/trace_sink.h"

namespace trace = popshot::trace;

namespace {

struct Received {
    std::string event;
    std::string fields;
};

class TraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        trace::setSink([this](const std::string& event, const nlohmann::ordered_json& fields) {
            received.push_back({event, fields.dump()});
        });
    }
    // The sink holds this, so it must be gone before the fixture is destroyed.
    void TearDown() override { trace::setSink(nullptr); }

    std::vector<Received> received;
};

// ordered_json keeps the order of insertion, so the sorting happens before the sink: zero is
// passed first and arrives last.
TEST_F(TraceTest, FieldsArriveAsJsonInTheOrderOfTheirNames) {
    std::string own = "own text";
    trace::Value none;
    trace::emit("sample", {{"zero", nullptr},
                           {"flag", true},
                           {"count", 3},
                           {"fraction", 0.1f},
                           {"text", "literal"},
                           {"owned", own},
                           {"unset", none},
                           {"big", 5000000000LL}});
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].event, "sample");
    // A float keeps its own value, widened as it is.
    EXPECT_EQ(received[0].fields,
              R"({"big":5000000000,"count":3,"flag":true,"fraction":0.10000000149011612,"owned":"own text",)"
              R"("text":"literal","unset":null,"zero":null})");
}

TEST_F(TraceTest, AfterTheSinkIsRemovedNothingArrives) {
    trace::setSink(nullptr);
    trace::emit("shot", {{"index", 1}});
    EXPECT_TRUE(received.empty());
}

}  // namespace
