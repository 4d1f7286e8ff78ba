#pragma once

#include <gtest/gtest.h>
#include <string>

// Names a parameterised case after its `name` field, so a failure reads as the case it is.
struct ByName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case> &c) const
    {
        return c.param.name;
    }
};
