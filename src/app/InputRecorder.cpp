/*
 * Turns each input or command into a line of script, timed by its place in the file rather than by
 * a timestamp. Played frames are only counted until Command or Finish has CatchUp write them out,
 * and Finish comes last because it closes the file.
 */
#include "app/InputRecorder.h"

#include <cstdio>

#include "app/InputWords.h"
#include "platform/device/Device.h"

namespace app {
namespace {

// Nine significant digits give a float back exactly.
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

}  // namespace

InputRecorder::InputRecorder(const std::string& path, unsigned seed, double dt) : file_(path, "recording") {
    char dtText[32];
    // Seventeen significant digits give a double back exactly, so playback gets the same step.
    std::snprintf(dtText, sizeof dtText, "%.17g", dt);
    file_.WriteLine("# Recorded by hushed-halls " + std::string(engine::Device::AppVersion()) + ". Play it back with");
    file_.WriteLine("#   hushed-halls --headless --script " + path + " --seed " + std::to_string(seed) + " --dt " +
                    dtText);
    file_.WriteLine("as-player");
}

void InputRecorder::CatchUp() {
    // With frame_ at 130 and written_ at 100 this writes "frames 30"; a second command before the
    // next frame adds no wait.
    if (frame_ > written_) file_.WriteLine("frames " + std::to_string(frame_ - written_));
    written_ = frame_;
}

void InputRecorder::Command(std::string_view command) {
    CatchUp();
    file_.WriteLine(command);
}

engine::Result<> InputRecorder::Finish(std::string_view scene) {
    // Frames after the last command must play before the scene is checked.
    CatchUp();
    file_.WriteLine("expect-scene " + std::string(scene));
    return file_.Close();
}

void InputRecorder::OnTouch(int id, glm::vec2 p, engine::TouchPhase phase) {
    // The phase's value indexes the word table, so both must keep the same order.
    line_ = "input touch " + std::to_string(id) + " " + Number(p.x) + " " + Number(p.y) + " " +
            kTouchPhaseWords[static_cast<int>(phase)];
    Command(line_);
}

void InputRecorder::OnKey(engine::ControlKey key, bool down) {
    Command(std::string("input key ") + kControlKeyWords[static_cast<int>(key)] + (down ? " down" : " up"));
}

void InputRecorder::OnMouseLook(glm::vec2 d) {
    Command("input look " + Number(d.x) + " " + Number(d.y));
}

void InputRecorder::OnPadSticks(glm::vec2 stick, glm::vec2 look) {
    Command("input pad " + Number(stick.x) + " " + Number(stick.y) + " " + Number(look.x) + " " + Number(look.y));
}

void InputRecorder::OnReleaseAll() {
    Command("input release");
}

}  // namespace app
