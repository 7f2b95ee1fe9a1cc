#pragma once
// The argv a benchmark starts a child process with: pointers into `words`, which must outlive it.
#include <string>
#include <vector>

namespace bench {

inline std::vector<char*> ChildArgv(std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    return argv;
}

}  // namespace bench
