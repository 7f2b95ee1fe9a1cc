#pragma once
// An advisory lock on a data folder, held while the object lives, so two copies of the game never
// share one folder's preferences and event queue. The lock is a file "lock" in the folder, private
// to the user; the kernel releases it when the process ends, however it ends.
#include <filesystem>

#include "platform/core/Result.h"

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Fails saying why when another process holds the folder or the lock file cannot be made.
    Result<> Acquire(const std::filesystem::path& folder);

private:
    int fd_ = -1;
};

}  // namespace engine
