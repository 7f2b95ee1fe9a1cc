#pragma once
// The consent form: loaded from the network, shown once, closed by the user.
#include <functional>
#include <memory>
#include <optional>

#include "platform/adclient/FormError.h"

namespace engine::ads {

class ConsentForm {
public:
    using LoadCallback = std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>;
    using ShowCallback = std::function<void(std::optional<FormError>)>;

    // Fails when the last consent update found no form, or without network.
    static void Load(LoadCallback completion);
    // The completion comes when the user has closed the form; a form is shown at most once.
    void Show(ShowCallback completion);

private:
    ConsentForm() = default;

    bool used_ = false;
};

}  // namespace engine::ads
