#pragma once
// Closes the panel it sits on: the button of a notice that only needs acknowledging (the
// privacy-policy notice of the first run) is bound to Dismiss().
#include "platform/core/Component.h"

namespace engine {
template <class T>
class TypeInfo;
}

class DismissPanel : public engine::Component {
public:
    void Dismiss();

    static void Describe(engine::TypeInfo<DismissPanel>& t);
};
