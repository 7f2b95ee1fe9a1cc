#include <gmock/gmock.h>

#include <cstdlib>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeInfo.h"

namespace engine::testing {
namespace {

class FirstTwin : public Component {};
class SecondTwin : public Component {};

// Registration runs before main, so the conflict is only recorded then; start-up refuses.
// In a child process: the conflict must not reach the other tests' start-ups.
TEST(TypeRegistryDeathTest, ASecondRegistrationOfANameFailsStartUpNamingBoth) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TypeRegistry::Register<FirstTwin>("Twin", "first/Twin.cpp");
            TypeRegistry::Register<SecondTwin>("Twin", "second/Twin.cpp");
            // The first registration stays whole: its factory, not a merge of both.
            if (!dynamic_cast<FirstTwin*>(TypeRegistry::Find("Twin")->create().get())) std::exit(3);
            app::CommandLine options;
            options.headless = true;
            std::exit(app::RunHeadless(options));
        },
        ::testing::ExitedWithCode(2),
        "component name 'Twin' is registered twice: in first/Twin.cpp and in second/Twin.cpp");
}

}  // namespace
}  // namespace engine::testing
