/*
 * Creates a uniquely named directory under the system's temporary path on construction and deletes
 * it with its contents on destruction, so whatever still uses files in it has to be destroyed
 * first.
 */
#pragma once
// A private temporary folder for one benchmark, removed when it ends.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class BenchFolder {
public:
    explicit BenchFolder(const std::string& name) {
        std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
        path_ = mkdtemp(pattern.data());
    }
    ~BenchFolder() {
        std::error_code ignored;
        // The error_code overload reports a failed removal instead of throwing out of the
        // destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
