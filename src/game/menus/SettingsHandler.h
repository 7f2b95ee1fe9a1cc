#pragma once
// The main menu's settings panel: its inner panel grows in when the menu opens the settings and
// shrinks out when it closes them, then hands control back to the menu.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
template <class T>
class TypeInfo;
}

class SettingsHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> MiniPanel;

    void OpenSettings();
    void CloseSettings();

    static void Describe(engine::TypeInfo<SettingsHandler>& t);
};
