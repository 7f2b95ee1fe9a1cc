#pragma once
// The pause panel: body, resume, restart and home pop in one after another while the game is
// paused, then the resume button pulses. Closing shrinks them in the other order and only then
// lets play go on.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
template <class T>
class TypeInfo;
}

class PausePanelHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> FG;
    engine::Ref<engine::GameObject> Restart;
    engine::Ref<engine::GameObject> Resume;
    engine::Ref<engine::GameObject> Home;

    void OpenPanel();
    void ClosePanel();

    static void Describe(engine::TypeInfo<PausePanelHandler>& t);

private:
    // The end of a resume: time runs again, the touch controls come back, the panel goes.
    void FinishResume();
};
