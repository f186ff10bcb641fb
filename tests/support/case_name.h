// Names the cases of a parameterised test after their `name` field, so test
// lists read as words and stay the same from build to build.
#pragma once
#include <gtest/gtest.h>
#include <string>

namespace test_support {

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

}  // namespace test_support
