#pragma once
// Where a field reader is (file and JSON path) and how it reports what it expected.
// Readers throw LoadError; the loader catches it once and turns it into one clear message.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace engine {

class GameObject;
class Component;

class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ReadContext {
public:
    // The object a reference names (null: a reference that reads as empty), or the error that says
    // why there is none.
    using ObjectLookup = std::function<Result<GameObject*>(std::string_view path)>;

    ReadContext(std::string file, ObjectLookup lookup) : file_(std::move(file)), lookup_(std::move(lookup)) {}

    // "file: /objects/2/components/0/speed: expected a number, found a text"
    [[noreturn]] void Fail(std::string_view what) const;
    // Writes each failure's whole message instead: the scene loader points paths inside expanded
    // templates and level files back at what a person edits.
    using FailureText = std::function<std::string(const std::string& where, std::string_view what)>;
    void SetFailureText(FailureText text) { failureText_ = std::move(text); }
    std::string Where() const;

    class Scope {
    public:
        Scope(ReadContext& ctx, std::string segment) : ctx_(ctx) { ctx_.path_.push_back(std::move(segment)); }
        ~Scope() { ctx_.path_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& ctx_;
    };
    Scope Enter(std::string_view key) { return Scope(*this, std::string(key)); }
    Scope Enter(std::size_t index) { return Scope(*this, std::to_string(index)); }

    // References are resolved once every object of the scene exists.
    void Later(std::function<void(ReadContext&)> fixup);
    void RunDeferred();
    // Null for a reference into a part of the scene left out of this load.
    GameObject* ResolveObject(std::string_view path);

    const std::string& file() const { return file_; }
    // The assets folder the file is read from, for fields that name other files (a model, a clip).
    const std::filesystem::path& assets() const { return assets_; }
    void SetAssets(std::filesystem::path assets) { assets_ = std::move(assets); }

private:
    struct Deferred {
        std::vector<std::string> path;
        std::function<void(ReadContext&)> fixup;
    };
    std::string file_;
    std::filesystem::path assets_;
    ObjectLookup lookup_;
    FailureText failureText_;
    std::vector<std::string> path_;
    std::vector<Deferred> deferred_;
};

}  // namespace engine
