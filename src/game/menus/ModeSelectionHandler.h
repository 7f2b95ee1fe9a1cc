#pragma once
// The two game modes as two pulsing buttons: each stores its mode and opens the loading scene;
// the back button returns to the main menu.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
template <class T>
class TypeInfo;
}

class ModeSelectionHandler : public engine::Component {
public:
    static inline engine::Ref<ModeSelectionHandler> instance;

    engine::Ref<engine::GameObject> Mode1btn;
    engine::Ref<engine::GameObject> Mode2btn;

    void Awake() override;
    void Start() override;

    void onClickMode1Btn();
    void onClickMode2Btn();
    void OnClickBackBtn();

    static void Describe(engine::TypeInfo<ModeSelectionHandler>& t);

private:
    void ChooseMode(int mode);
};
