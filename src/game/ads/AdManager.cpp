#include "game/ads/AdManager.h"

#include "platform/core/ObjectQueries.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(AdManager);

void AdManager::Describe(engine::TypeInfo<AdManager>& t) {
    t.field("isTest", &AdManager::isTest).method("ShowInterstitalAd", &AdManager::ShowInterstitalAd);
}

void AdManager::Awake() {
    if (instance && instance.Get() != this)
        engine::Destroy(gameObject());
    else
        instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void AdManager::ShowInterstitalAd() {
    if (!isAdmobInitialized) return;
}
