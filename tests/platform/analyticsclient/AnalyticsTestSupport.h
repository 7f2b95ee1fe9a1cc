#pragma once
// Shared by the analytics client tests: a private temporary folder and the queue's rows as JSON.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/analyticsclient/EventStore.h"
#include "platform/core/Debug.h"
#include "tests/support/TempDir.h"

namespace engine::analytics::testing {

class TempDir : public testsupport::TempDir {
public:
    TempDir() : testsupport::TempDir("hh-analytics") {}
};

inline std::vector<nlohmann::json> Payloads(EventStore& store) {
    std::vector<nlohmann::json> payloads;
    for (const auto& row : store.Rows()) payloads.push_back(nlohmann::json::parse(row.payload));
    return payloads;
}
// A queue opened just to be read.
inline std::vector<nlohmann::json> Payloads(EventStore&& store) {
    return Payloads(store);
}

inline int LinesContaining(const MemoryLogSink& log, const std::string& text) {
    int count = 0;
    for (const auto& line : log.Lines()) count += line.text.find(text) != std::string::npos;
    return count;
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sets an environment variable for the test's lifetime and restores what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    // No value means the variable did not exist, so the destructor unsets it.
    std::optional<std::string> old_;
};

}  // namespace engine::analytics::testing
