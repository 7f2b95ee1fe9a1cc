#pragma once
// hh-bench started as `hh-bench --fresh-load-child MODE LEVEL ENV` loads that level once in its new
// process and writes its times to kFreshLoadResultFd (LoadGamePlayFresh starts it so).
#include <string_view>

namespace bench {

inline constexpr std::string_view kFreshLoadChild = "--fresh-load-child";
inline constexpr int kFreshLoadResultFd = 3;

int RunFreshLoad(int argc, char** argv);

}  // namespace bench
