#pragma once
// Names a parameterised test's cases after their `what`, in the letters, digits and '_' a test name
// may hold: INSTANTIATE_TEST_SUITE_P(Table, Suite, ::testing::Values(…), testsupport::CaseName()).
#include <cctype>
#include <string>

namespace testsupport {

struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    }
};

}  // namespace testsupport
