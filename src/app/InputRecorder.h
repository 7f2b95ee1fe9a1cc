#pragma once
// `--record FILE`: what the player does at the window, written with its frame numbers as a scenario
// script. Played headless with the same --seed and --dt, it reaches the same scenes, events and
// outcome frame for frame, so a player's report becomes a test. Raw input (keys, fingers, the mouse's
// look, a controller's sticks) comes from the controls as it arrives; the window adds what the
// player's taps and keys did (a button pressed, an ad closed, the consent answered, background and
// foreground).
#include <string>
#include <string_view>

#include "app/OutputFile.h"
#include "platform/controls/ControlInput.h"
#include "platform/core/Result.h"

namespace app {

class InputRecorder final : public engine::ControlInputObserver {
public:
    // Check ok() afterwards. The header says how to play the recording back.
    InputRecorder(const std::string& path, unsigned seed, double dt);

    bool ok() const { return file_.ok(); }
    // A script command for what the player did, at the frame about to be played.
    void Command(std::string_view command);
    void FramePlayed() { ++frame_; }
    // Writes the frames since the last command and the scene the session reached; fails naming
    // the file when a write failed.
    [[nodiscard]] engine::Result<> Finish(std::string_view scene);

    void OnTouch(int id, glm::vec2 canvasPoint, engine::TouchPhase phase) override;
    void OnKey(engine::ControlKey key, bool down) override;
    void OnMouseLook(glm::vec2 delta) override;
    void OnPadSticks(glm::vec2 stick, glm::vec2 look) override;
    void OnReleaseAll() override;

private:
    void CatchUp();

    OutputFile file_;
    long frame_ = 0;
    long written_ = 0;
    std::string line_;  // reused
};

}  // namespace app
