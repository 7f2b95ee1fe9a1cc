#pragma once
// Records the trigger and collision reports its object receives, as "Receiver>kind:Other", and
// can act on them the way game code does (deactivating what it touched).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/reflect/TypeInfo.h"

namespace engine::testing {

class ContactJournal : public Component {
public:
    static std::vector<std::string>& Lines();

    bool deactivateOtherOnEnter = false;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(Collision& collision) override;

    template <class T>
    static void Describe(T& t) {
        t.field(HH_MEMBER(deactivateOtherOnEnter));
    }

private:
    void Write(const std::string& kind, const GameObject& other);
};

}  // namespace engine::testing
