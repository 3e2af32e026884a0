#pragma once
// Names parameterised test cases after their `what` text.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace fixture {

template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& param) {
    std::string name = param.param.what;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

} // namespace fixture
