#pragma once
// Why a consent step failed.
#include <string>

namespace engine::ads {

class FormError {
public:
    enum Code { InternalError = 1, NetworkError = 2, InvalidOperation = 3 };

    FormError(int errorCode, std::string message) : errorCode_(errorCode), message_(std::move(message)) {}

    int GetErrorCode() const { return errorCode_; }
    const std::string& GetMessage() const { return message_; }
    // Only the kind of error, "FormError"; the code and message are read on their own.
    std::string ToString() const { return "FormError"; }

private:
    int errorCode_;
    std::string message_;
};

}  // namespace engine::ads
