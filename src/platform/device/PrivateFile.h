#pragma once
// Opening a file the game keeps in its data folder. Anyone who can write to the folder could plant a
// link there, so the file is never reached through a symbolic link, must be a regular file, and is
// private to the user (created 0600; group and other access taken away from one that exists).
#include <filesystem>

#include "platform/core/Result.h"

namespace engine {

class PrivateFile {
public:
    // `flags` are open(2)'s access flags (O_RDWR, O_RDONLY, …); O_CREAT, O_NOFOLLOW and O_CLOEXEC are
    // added. The descriptor is the caller's to close. The error names the file and the reason.
    static Result<int> Open(const std::filesystem::path& file, int flags);
};

}  // namespace engine
