#pragma once
// The consent form: loaded from the network, shown once, closed by the user.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/adclient/FormError.h"

namespace engine::ads {

// What the user does with a shown form: consent, refuse (both record a choice, so consent is no
// longer required), or close it without choosing (still required; the game shows it again).
enum class ConsentChoice { Consent, DoNotConsent, Dismiss };

class ConsentForm {
public:
    using LoadCallback = std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>;
    using ShowCallback = std::function<void(std::optional<FormError>)>;

    // Fails when the last consent update found no form, or without network.
    static void Load(LoadCallback completion);
    // The completion comes when the user has closed the form; a form is shown at most once.
    void Show(ShowCallback completion);
    // The user's answer to the form on screen (the window's buttons, the scenario runner); its
    // completion follows in the next frame. "" or why not.
    static std::string Answer(ConsentChoice choice);

private:
    ConsentForm() = default;
    // Takes the form off screen with the user's choice; returns the completion to deliver.
    static ShowCallback Close(ConsentChoice choice);

    bool used_ = false;
    static inline ShowCallback pending_;  // the completion of the form on screen
    static inline int shown_ = 0;         // counts forms shown, so a late automatic answer is ignored
};

}  // namespace engine::ads
