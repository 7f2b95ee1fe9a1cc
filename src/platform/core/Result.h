#pragma once
// What an operation at an API boundary hands back: success (with a value, for Result<T>) or one error
// text that names the file, field or thing at fault and what was wrong. Test it before use:
//   Result<std::string> text = FileReader::Read(file, kLimit);
//   if (!text) return Failure{text.error()};
//   Use(*text);
// A function returns Failure{"..."} to fail; Result<> succeeds with `return {};`, Result<T> with the value.
#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// The error text of a failed Result, convertible to a Result of any kind.
struct Failure {
    std::string error;
};

template <class T = void>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure.error)) {}

    explicit operator bool() const { return state_.index() == 0; }
    bool ok() const { return state_.index() == 0; }
    // Empty when the operation succeeded.
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(state_);
    }

    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(value()); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& value() & {
        assert(ok());
        return std::get<0>(state_);
    }
    const T& value() const& {
        assert(ok());
        return std::get<0>(state_);
    }
    T&& value() && {
        assert(ok());
        return std::get<0>(std::move(state_));
    }

private:
    std::variant<T, std::string> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : error_(std::move(failure.error)), ok_(false) {}

    explicit operator bool() const { return ok_; }
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    std::string error_;
    bool ok_ = true;
};

}  // namespace engine
