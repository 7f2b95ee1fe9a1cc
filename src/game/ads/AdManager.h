#pragma once
// The game's advertising: initialises the ad library, keeps one ad of each format, shows them
// when asked and reports every step.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
template <class T>
class TypeInfo;
}

class AdManager : public engine::Component {
public:
    static inline engine::Ref<AdManager> instance;

    bool isTest = false;

    void Awake() override;
    void ShowInterstitalAd();

    static void Describe(engine::TypeInfo<AdManager>& t);

private:
    bool isAdmobInitialized = false;
};
