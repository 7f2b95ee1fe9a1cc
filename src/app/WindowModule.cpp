/*
 * Finds the window build's shared library near the executable, loads it and hands the command line
 * to its entry function, whose result becomes the return value. If no candidate works, it prints
 * the collected reasons and returns 2.
 */
#include "app/WindowModule.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace app {
namespace {

constexpr const char* kModuleName = "hushed-halls-window.so";

// Resolves the running executable's own link, so the search does not depend on the working
// directory. An unreadable link gives no candidates.
std::vector<std::filesystem::path> Candidates() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path dir = exe.parent_path();
    return {dir / kModuleName, (dir / HH_WINDOW_MODULE_DIR / kModuleName).lexically_normal()};
}

}  // namespace

int WindowModule::Run(const CommandLine& options) {
    std::string reasons;
    for (const std::filesystem::path& file : Candidates()) {
        if (!std::filesystem::exists(file)) continue;
        // Kept loaded to the end of the process: its objects live until exit.
        void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        // A library that fails to load does not end the search; its reason is kept and the next
        // candidate is tried.
        if (!module) {
            reasons += std::string("\n  ") + dlerror();
            continue;
        }
        using Entry = int (*)(const CommandLine&);
        // dlsym checks no types, so Entry must be kept matching the exported function's signature
        // by hand.
        if (auto entry = reinterpret_cast<Entry>(dlsym(module, kEntry))) return entry(options);
        reasons += "\n  " + file.string() + ": no " + kEntry;
    }
    std::fprintf(stderr, "hushed-halls: the window needs %s beside the game or in its library folder%s\n", kModuleName,
                 reasons.empty() ? " (found in neither)" : reasons.c_str());
    return 2;
}

}  // namespace app
