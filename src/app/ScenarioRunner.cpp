/*
 * Plays a scenario script against a live game session. Each command word is a key in one table,
 * with its argument limits and a handler; Run checks the whole script against that table before
 * the first handler acts, then calls the handlers in script order. A handler stops the script by
 * throwing through Expect (the game is not as wanted) or BadScript (the script is wrong), and Run
 * turns that into an outcome and a message with file, line and verb. Game time moves only in
 * RunFrames, so a command that merely sets something needs a later `wait` or `frames`. Marks, play
 * time, frame times and the quit flag live in the runner and carry over from one command to the
 * next.
 */
#include "app/ScenarioRunner.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <span>
#include <sstream>

#include "app/ActionKey.h"
#include "app/BackKey.h"
#include "app/InputWords.h"
#include "game/state/GameManagerScript.h"
#include "game/state/Modes.h"
#include "platform/adclient/AdNetwork.h"
#include "platform/adclient/BannerView.h"
#include "platform/adclient/ConsentForm.h"
#include "platform/adclient/ConsentInformation.h"
#include "platform/adclient/FullScreenAd.h"
#include "platform/controls/ControlInput.h"
#include "platform/controls/PlayerControls.h"
#include "platform/controls/SdlControlFeed.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectResolver.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIHitTest.h"

namespace app {
namespace {

// Thrown by Expect and BadScript and caught in Run. It is not a std::exception, so a handler that
// catches those does not swallow it, and the unwinding runs destructors such as the stick's
// release on the way out.
struct ScriptStop {
    ScenarioRunner::Outcome outcome;
    std::string message;
};

// The longest run one command may ask for: about two days of play at 60 frames a second.
constexpr long long kMaxFrames = 10'000'000;
// Matches the fill check's tolerance: values read back from the registry are floats.
constexpr double kFieldTolerance = 0.001;

// Compares by shape, recursing into lists and records. Two numbers match within the tolerance
// whether whole or not, so 0.3 read back as 0.30000001 passes and 0.302 does not. Pairs of other
// or differing kinds need exact equality, so true never matches 1.
bool Near(const nlohmann::json& seen, const nlohmann::json& want) {
    if (seen.is_number() && want.is_number())
        return std::abs(seen.get<double>() - want.get<double>()) <= kFieldTolerance;
    if (seen.is_array() && want.is_array()) {
        // Equal lengths keep want[i] in range in the loop; [1, 2] against [1, 2, 3] already fails
        // here.
        if (seen.size() != want.size()) return false;
        for (std::size_t i = 0; i < seen.size(); ++i)
            if (!Near(seen[i], want[i])) return false;
        return true;
    }
    if (seen.is_object() && want.is_object()) {  // a record: every field, none more
        // With equal sizes, finding each seen key in `want` proves the key sets are the same. The
        // contains test must stay before want[key], because the const operator[] may not be asked
        // for a key that is absent.
        if (seen.size() != want.size()) return false;
        for (const auto& [key, value] : seen.items())
            if (!want.contains(key) || !Near(value, want[key])) return false;
        return true;
    }
    return seen == want;
}

std::string Quote(std::string_view s) {
    // Appended: GCC 12 misreads "…" + std::string as an overlapping copy (-Wrestrict).
    return std::string("\"").append(s).append("\"");
}

// A shown banner's rectangle on the reference canvas (y up), where the window places it.
engine::Rect BannerOnCanvas(const engine::ads::BannerView& banner, float referencePixelsPerDp) {
    const float w = engine::Canvas::kReferenceWidth, h = engine::Canvas::kReferenceHeight;
    const engine::ads::PixelRect r =
        engine::ads::BannerView::Place(banner.GetAdSize(), banner.GetPosition(), w, h, referencePixelsPerDp);
    // Place counts y downwards from the top edge, so the rectangle is flipped: with h = 1000, a
    // strip at r.y = 0 of height 100 becomes y 900 to 1000. The first corner is the lower left,
    // the second the upper right.
    return {{r.x, h - r.y - r.height}, {r.x + r.width, h - r.y}};
}
}  // namespace

// The handlers made by Define capture `this`, so the runner has to stay at one address for as long
// as its table is used.
ScenarioRunner::ScenarioRunner(GameSession& session, float dt, Window window)
    : session_(session), dt_(dt), window_(std::move(window)) {
    // Room for 65,536 drawn frames, about 18 minutes at 60 a second, before push_back has to grow
    // the vector in the middle of a run. Clearing the vector keeps the room.
    frameSeconds_.reserve(1 << 16);
    Define();
}

// Takes no condition and never returns: the caller tests first. Code after a call relies on this,
// for example when it dereferences a pointer just tested for null.
void ScenarioRunner::Expect(const std::string& message) const {
    throw ScriptStop{Outcome::ExpectationFailed, message};
}
// Also always throws, but the outcome blames the script's wording, not the game's state.
void ScenarioRunner::BadScript(const std::string& message) const {
    throw ScriptStop{Outcome::BadScript, message};
}

// The whole word must be the number: "1.5m" stops at the m and is refused. The empty word needs
// its own test, since strtof then stops at the terminator as if all were read. "1e50" overflows to
// infinity and, like "nan", is refused by isfinite.
float ScenarioRunner::Number(const std::string& word) const {
    char* end = nullptr;
    float v = std::strtof(word.c_str(), &end);
    if (word.empty() || *end != '\0' || !std::isfinite(v)) BadScript("expected a number, found '" + word + "'");
    return v;
}

// Reads a whole number from 0 to max, both included. from_chars takes no leading space or plus
// sign, and "12x" is refused because the end is not reached.
long long ScenarioRunner::Count(const std::string& word, long long max) const {
    long long v = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (word.empty() || ec == std::errc::invalid_argument || end != word.data() + word.size())
        BadScript("expected a whole number, found '" + word + "'");
    // On overflow from_chars still consumes the digits but leaves v at 0, so only the error code
    // tells "99999999999999999999" from a real zero.
    if (ec == std::errc::result_out_of_range || v < 0 || v > max)
        BadScript("expected a whole number from 0 to " + std::to_string(max) + ", found '" + word + "'");
    return v;
}

long long ScenarioRunner::FramesFor(const std::string& word) const {
    const float seconds = Number(word);
    if (seconds < 0) BadScript("expected seconds of 0 or more, found '" + word + "'");
    // Rounds up, so a wait is not cut short, less a ten-thousandth of a frame for division noise:
    // 30.00001 frames gives 30 rather than 31, while 30.5 gives 31.
    const double frames = std::ceil(static_cast<double>(seconds) / dt_ - 1e-4);
    // Compared as a double before the cast, because converting a double too large for long long is
    // undefined.
    if (frames > static_cast<double>(kMaxFrames))
        BadScript("'" + word + "' seconds are more than " + std::to_string(kMaxFrames) + " frames of " +
                  std::to_string(dt_) + " s");
    return std::max(0LL, static_cast<long long>(frames));
}

engine::GameObject& ScenarioRunner::Object(const std::string& nameOrPath, engine::ObjectResolver::Among among) const {
    auto found = engine::ObjectResolver::InLoadedScenes(session_.engine(), nameOrPath, among);
    // A failed lookup counts as a failed expectation, not a bad script: whether an object is there
    // depends on what the game has loaded by now.
    if (!found) Expect(found.error());
    return **found;
}

engine::Component& ScenarioRunner::ComponentOn(const std::string& nameOrPath, std::string_view typeName) const {
    // The type is looked up before the object, so a misspelt type is reported as the script's
    // mistake even when the object is missing too.
    const engine::TypeDescriptor* type = engine::TypeRegistry::Find(typeName);
    if (!type) BadScript("unknown component type '" + std::string(typeName) + "'");
    engine::Component* c = engine::ComponentOfType(Object(nameOrPath), type);
    if (!c) Expect(Quote(nameOrPath) + " has no " + type->name);
    return *c;
}

// The field read back through the registry; a text field compares with the word as written,
// anything else with the word read as JSON (numbers and lists of numbers within 0.001).
void ScenarioRunner::ExpectField(const std::string& object, std::string_view typeAndField,
                                 const std::string& word) const {
    // Splits at the first dot: "Image.fillAmount" gives the type "Image" and the field
    // "fillAmount". A further dot would stay in the field's name.
    const auto dot = typeAndField.find('.');
    if (dot == std::string_view::npos) BadScript("expected Type.field, found '" + std::string(typeAndField) + "'");
    const engine::Component& c = ComponentOn(object, typeAndField.substr(0, dot));
    const engine::FieldInfo* field = c.type()->FindField(typeAndField.substr(dot + 1));
    if (!field) BadScript(c.type()->name + " has no field '" + std::string(typeAndField.substr(dot + 1)) + "'");
    // Despite its name, `write` changes nothing on the component here: it writes the field's value
    // out as JSON.
    const nlohmann::json seen = field->write(&c);
    nlohmann::json want = word;
    // The kind of the field's present value decides how the word is read. For a text field "12"
    // stays the text "12"; for a number field it is parsed to 12. Parsing is told not to throw, so
    // a malformed word comes back as a discarded value and is reported below.
    if (!seen.is_string()) {
        want = nlohmann::json::parse(word, nullptr, false);
        if (want.is_discarded()) BadScript("expected a value like " + seen.dump() + ", found '" + word + "'");
    }
    if (!Near(seen, want))
        Expect(Quote(object) + " " + std::string(typeAndField) + " is " + seen.dump() + ", expected " + want.dump());
}

void ScenarioRunner::Add(const std::string& name, int minArgs, int maxArgs, Handler run) {
    // Adding a name again replaces the earlier entry without notice. The limits matter to the
    // handler: Check enforces them, so a handler may index its first minArgs words without looking
    // at the size.
    verbs_[name] = Verb{minArgs, maxArgs, std::move(run)};
}

void ScenarioRunner::RunFrames(long long frames) {
    // Once the game has asked to quit, the remaining frames are dropped and the call returns
    // normally; a caller that loops over frames has to look at gameQuit_ itself.
    for (long long i = 0; i < frames && !gameQuit_; ++i) {
        const auto start = std::chrono::steady_clock::now();
        session_.Step(dt_);
        // Counts simulated time, dt_ for each step, however long the step really took.
        playedSeconds_ += dt_;
        if (traceEvery_ > 0.0f && playedSeconds_ >= nextTrace_) {
            TraceFigures();
            nextTrace_ = playedSeconds_ + traceEvery_;
        }
        if (window_.present) {
            window_.present();
            frameSeconds_.push_back(std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count());
        }
        // Read after the step and the present, so the frame in which the game asks to quit is
        // still shown and timed.
        if (session_.quitRequested()) gameQuit_ = true;
    }
}

// The drawn frames' wall-clock times since the last report (or `start-level`): whole frames as the
// player waits for them, step, draw and present.
void ScenarioRunner::FrameReport(const std::string& label) {
    std::vector<float>& t = frameSeconds_;
    if (t.empty()) {
        std::printf("frames %s: none drawn\n", label.c_str());
    } else {
        // Sorting in place loses the order of the frames, which is harmless because the list is
        // emptied at the end of the report.
        std::sort(t.begin(), t.end());
        auto at = [&](double share) {
            // The times rise, so the slow frames are at the end and a high share of time gives a
            // low frame rate. Of 200 frames, 0.5 picks index 100, 0.95 picks index 190 (the tenth
            // slowest) and 0.99 picks index 198 (the second slowest).
            return t[std::min(t.size() - 1, static_cast<std::size_t>(share * static_cast<double>(t.size())))];
        };
        std::printf("frames %s: %zu drawn; fps median %.1f, 5%% low %.1f, 1%% low %.1f; slowest %.1f ms\n",
                    label.c_str(), t.size(), 1.0f / at(0.5), 1.0f / at(0.95), 1.0f / at(0.99), t.back() * 1000.0f);
    }
    std::fflush(stdout);
    t.clear();
}

void ScenarioRunner::Define() {
    // The groups fill one table and share no command name, so their order does not matter. A new
    // command must not reuse a name from another group.
    DefineTimeAndInput();
    DefineLogAndEventChecks();
    DefineStateChecks();
    DefineAds();
    DefinePlayer();
    DefinePlayerKeysAndConsent();
}

// Frames, quitting, taps, the device, screenshots and starting a level.
void ScenarioRunner::DefineTimeAndInput() {
    Add("wait", 1, 1, [this](Args a) { RunFrames(FramesFor(a[0])); });
    Add("frames", 1, 1, [this](Args a) { RunFrames(Count(a[0], kMaxFrames)); });
    Add("frame-report", 0, 1, [this](Args a) {
        if (!window_.present) BadScript("'frame-report' needs the window build (run without --headless)");
        FrameReport(a.empty() ? std::string("since the last report") : a[0]);
    });
    Add("quit", 0, 0, [](Args) {});  // the script's end: nothing may follow it
    // A full-screen ad takes every touch until it is closed.
    auto blockedByAd = [this](const std::string& verb) {
        // `press` and `click` call the button directly instead of sending a touch through the
        // screen, so an ad covering it has to be looked for here.
        if (const auto* ad = engine::ads::AdNetwork::FullScreenAdOnScreen())
            Expect("cannot " + verb + ": the " + std::string(engine::ads::AdFormatName(ad->GetFormat())) +
                   " ad covers the screen (ad close)");
    };
    Add("press", 1, 1, [this, blockedByAd](Args a) {
        blockedByAd("press");
        auto* button = Object(a[0], engine::ObjectResolver::Among::Active).GetComponent<engine::Button>();
        if (!button) Expect(Quote(a[0]) + " has no button");
        // Press reports whether the button took the press; a refusal fails the script instead of
        // passing as a tap without effect.
        if (!button->Press()) Expect("the button on " + Quote(a[0]) + " is not interactable");
    });
    Add("click", 1, 2, [this, blockedByAd](Args a) {
        blockedByAd("click");
        std::vector<engine::Button*> matches;
        // Finds the button by what it does, bound as Type.method, instead of by its place in the
        // scene. Matches are only collected here and the press comes after the walk, so a handler
        // that creates or destroys objects does not disturb the iteration.
        session_.engine().ForEachObject([&](engine::GameObject& o) {
            if (!o.activeInHierarchy() || o.destroying()) return;
            auto* b = o.GetComponent<engine::Button>();
            if (!b || !b->interactable) return;
            for (const auto& call : b->onClick.boundCalls()) {
                const engine::Component* target = call.target.Get();
                if (!target || !call.method) continue;
                const std::string bound = std::string(target->TypeName()) + "." + call.method->name;
                bool argMatches = a.size() < 2;
                if (!argMatches) {
                    engine::Argument arg;
                    // The word is parsed as the kind of argument the binding holds. A word that
                    // cannot be read as that kind is no match, not an error, since another button
                    // may still fit. Without a second word the argument is ignored.
                    argMatches = engine::Argument::Parse(call.arg.kind, a[1], arg) && arg.i == call.arg.i &&
                                 arg.f == call.arg.f && arg.b == call.arg.b && arg.text == call.arg.text;
                }
                if (bound == a[0] && argMatches) {
                    matches.push_back(b);
                    // Leaves after the first fitting call, so a button bound twice to the same
                    // method counts as one match.
                    return;
                }
            }
        });
        if (matches.empty()) Expect("no active, interactable button bound to " + a[0]);
        // Refuses to choose. Two buttons on one method with arguments 1 and 2 are ambiguous until
        // the script adds the argument as the second word.
        if (matches.size() > 1) Expect(std::to_string(matches.size()) + " buttons are bound to " + a[0]);
        matches.front()->Press();
    });
    Add("app", 1, 2, [this](Args a) {
        if (a[0] != "background" && a[0] != "foreground") BadScript("app takes background or foreground");
        if (a.size() == 2) {
            if (a[0] != "foreground") BadScript("only 'app foreground' takes the minutes spent away");
            // The device's clock moves on by the time away, so what is timed on it (an ad's lifetime) runs out.
            constexpr long long kMaxMinutesAway = 60LL * 24 * 365;
            // Time away adds up over the script: `app foreground 30` given twice puts the clock an
            // hour ahead.
            timeAway_ += std::chrono::minutes(Count(a[1], kMaxMinutesAway));
            // The lambda holds its own copy of the total, so the clock keeps running with the real
            // one at that fixed lead until the next call replaces it. It is set before the notice
            // below, so whatever reacts to the foreground already reads the later time.
            engine::Device::SetClock([away = timeAway_] { return std::chrono::system_clock::now() + away; });
        }
        engine::Device::NotifyAppState(a[0] == "background" ? engine::AppState::Background
                                                            : engine::AppState::Foreground);
    });
    Add("network", 1, 1, [this](Args a) {
        if (a[0] != "on" && a[0] != "off") BadScript("network takes on or off");
        engine::Device::SetReachability(a[0] == "on" ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                     : engine::NetworkReachability::NotReachable);
    });
    Add("screenshot", 1, 1, [this](Args a) {
        if (!window_.screenshot) BadScript("'screenshot' needs the window build (run without --headless)");
        // The window returns the reason a picture could not be taken, and an empty text means
        // success.
        if (std::string why = window_.screenshot(a[0]); !why.empty()) Expect(why);
    });
    Add("start-level", 2, 2, [this](Args a) {
        constexpr auto kModes = static_cast<long long>(std::size(Modes::kLevelCount));
        // Limits the mode to the rows of kLevelCount, which makes the indexing below valid; this
        // must stay ahead of the level check.
        const long long mode = Count(a[0], kModes - 1);
        // The int limit keeps the later cast from overflowing; the mode's own limit follows, so a
        // mode with 10 levels takes 0 to 9.
        const long long level = Count(a[1], std::numeric_limits<int>::max());
        if (level >= Modes::kLevelCount[mode])
            BadScript("mode " + a[0] + " has levels 0 to " + std::to_string(Modes::kLevelCount[mode] - 1) + ", found " +
                      a[1]);
        auto* state = GameManagerScript::instance.Get();
        if (!state) Expect("no GameManagerScript is alive");
        // Mode and level are set before the scene is requested, so the choice is in place when
        // loading begins. This command runs no frame itself.
        state->CurrentMode = static_cast<int>(mode);
        state->CurrentLevel = static_cast<int>(level);
        // Play time and distance start again here, so `route-report` speaks of this level alone.
        playedSeconds_ = walkedMetres_ = 0.0f;
        frameSeconds_.clear();
        session_.engine().LoadScene("Loading");
    });
}

// What the log and the analytics library saw since the last mark.
void ScenarioRunner::DefineLogAndEventChecks() {
    Add("mark", 0, 0, [this](Args) {
        // Only the positions are remembered; the log and the event list stay whole, so `route`,
        // which keeps its own start line, is not affected by a mark.
        logMark_ = session_.log().LineCount();
        eventMark_ = session_.designEvents().size();
    });
    auto countLog = [this](const std::string& text) {
        return static_cast<long>(session_.log().CountSince(logMark_, text));
    };
    auto countEvents = [this](const std::string& id) {
        const auto& events = session_.designEvents();
        long n = 0;
        // Events must equal the id in full; each comparison adds 0 or 1.
        for (std::size_t i = eventMark_; i < events.size(); ++i) n += events[i] == id;
        return n;
    };
    auto expectCount = [this](const std::string& what, const std::string& text, long seen, Args a) {
        // With a count the number must be exact, so a count of 0 demands that nothing was seen.
        // Without one, a single sighting or more will do.
        if (a.size() > 1) {
            long long want = Count(a[1], kMaxFrames);
            if (seen != want)
                Expect(what + " " + Quote(text) + " expected " + std::to_string(want) + " times, seen " +
                       std::to_string(seen));
        } else if (seen == 0) {
            Expect(what + " " + Quote(text) + " was not seen");
        }
    };
    // The counting helpers are captured by copy because they are locals of this method, while the
    // handlers stay in the table after it returns.
    Add("expect-log", 1, 2, [=](Args a) { expectCount("log line", a[0], countLog(a[0]), a); });
    Add("expect-no-log", 1, 1, [=, this](Args a) {
        if (long n = countLog(a[0])) Expect("log line " + Quote(a[0]) + " seen " + std::to_string(n) + " times");
    });
    Add("expect-event", 1, 2, [=](Args a) { expectCount("design event", a[0], countEvents(a[0]), a); });
    Add("expect-event-order", 2, 64, [this](Args a) {
        const auto& events = session_.designEvents();
        // One cursor moves forward through the events, so others may lie between the wanted ones.
        // After the mark, the events A X B satisfy `A B` but not `B A`.
        std::size_t at = eventMark_;
        for (const std::string& id : a) {
            while (at < events.size() && events[at] != id) ++at;
            if (at == events.size()) Expect("design event " + Quote(id) + " was not seen in this order");
            // Steps past the matched event so that it cannot serve twice: `A A` needs two of them.
            ++at;
        }
    });
    Add("expect-no-event", 1, 1, [=, this](Args a) {
        if (long n = countEvents(a[0])) Expect("design event " + Quote(a[0]) + " seen " + std::to_string(n) + " times");
    });
}

// Objects, scene, preferences, time scale, widgets and the game state.
void ScenarioRunner::DefineStateChecks() {
    Add("expect-active", 1, 1, [this](Args a) {
        if (!Object(a[0]).activeInHierarchy()) Expect(Quote(a[0]) + " is inactive");
    });
    Add("expect-inactive", 1, 1, [this](Args a) {
        // An object that cannot be found fails in Object before this test, so a missing object
        // does not pass as inactive.
        if (Object(a[0]).activeInHierarchy()) Expect(Quote(a[0]) + " is active");
    });
    Add("expect-field", 3, 3, [this](Args a) { ExpectField(a[0], a[1], a[2]); });
    Add("expect-scene", 1, 1, [this](Args a) {
        const std::string& now = session_.engine().activeScene().name();
        if (now != a[0]) Expect("scene is " + Quote(now) + ", expected " + Quote(a[0]));
    });
    Add("expect-pref", 2, 2, [this](Args a) {
        engine::PlayerPrefs& prefs = session_.engine().Get<engine::PlayerPrefs>();
        if (!prefs.HasKey(a[0])) Expect("preference " + Quote(a[0]) + " is not stored");
        // The key is known to exist, so getting the fallback "\x01" back means that it holds no
        // text, and it is then read as a whole number. The word is compared as text, so a stored 7
        // matches "7" but not "07".
        std::string asText = prefs.GetString(a[0], "\x01");
        std::string value = asText != "\x01" ? asText : std::to_string(prefs.GetInt(a[0]));
        if (value != a[1]) Expect("preference " + Quote(a[0]) + " is " + Quote(value) + ", expected " + Quote(a[1]));
    });
    Add("expect-no-pref", 1, 1, [this](Args a) {
        if (session_.engine().Get<engine::PlayerPrefs>().HasKey(a[0]))
            Expect("preference " + Quote(a[0]) + " is stored");
    });
    Add("expect-timescale", 1, 1, [this](Args a) {
        float want = Number(a[0]);
        // Much tighter than the tolerance for fields: 0.3333 does not pass for a scale of one
        // third.
        if (std::abs(session_.engine().time().timeScale - want) > 1e-6f)
            Expect("time scale is " + std::to_string(session_.engine().time().timeScale) + ", expected " + a[0]);
    });
    // Short forms of expect-field.
    Add("expect-text", 2, 2, [this](Args a) { ExpectField(a[0], "Text.text", a[1]); });
    Add("expect-fill", 2, 2, [this](Args a) { ExpectField(a[0], "Image.fillAmount", a[1]); });
    Add("expect-level", 2, 2, [this](Args a) {
        const auto* state = GameManagerScript::instance.Get();
        if (!state) Expect("no GameManagerScript is alive");
        // Going by the holder's path lets ExpectField do both comparisons, so a failure names the
        // object and the field with the seen and wanted values.
        const std::string& holder = state->gameObject().Path();
        ExpectField(holder, "GameManagerScript.CurrentMode", a[0]);
        ExpectField(holder, "GameManagerScript.CurrentLevel", a[1]);
    });
}

// The simulated ad network's screen.
void ScenarioRunner::DefineAds() {
    Add("ad", 1, 2, [this](Args a) {
        // Each network call answers with the reason it could not act, empty on success, and the
        // one test at the end raises it. Only `click` takes a second word.
        std::string why;
        if (a.size() == 2 && a[0] == "click" && (a[1] == "small" || a[1] == "medium"))
            why = engine::ads::AdNetwork::ClickBanner(a[1] == "small" ? engine::ads::kBanner
                                                                      : engine::ads::kMediumRectangle);
        else if (a.size() == 2)
            BadScript("ad click takes small or medium (a banner), or nothing (the full-screen ad)");
        else if (a[0] == "close")
            why = engine::ads::AdNetwork::CloseFullScreenAd();
        else if (a[0] == "click")
            why = engine::ads::AdNetwork::ClickFullScreenAd();
        else if (a[0] == "reward")
            why = engine::ads::AdNetwork::GrantReward();
        else
            BadScript("ad takes close, click or reward");
        if (!why.empty()) Expect(why);
    });
    Add("expect-ad", 1, 1, [this](Args a) {
        if (a[0] != "none" && a[0] != "interstitial" && a[0] != "rewarded" && a[0] != "app-open")
            BadScript("expect-ad takes none, interstitial, rewarded or app-open");
        const auto* shown = engine::ads::AdNetwork::FullScreenAdOnScreen();
        // The format's name is compared with the script's word directly, so the words allowed
        // above have to match what AdFormatName returns.
        const std::string now = shown ? std::string(engine::ads::AdFormatName(shown->GetFormat())) : "none";
        if (now != a[0]) Expect("the full-screen ad on screen is " + now + ", expected " + a[0]);
    });
    // A thumb meant for the game never lands on an ad: no shown banner covers the stick's ring at
    // rest while the player has the controls, or any button a tap could press.
    Add("expect-banners-clear", 0, 0, [this](Args) {
        for (const engine::ads::BannerView* banner : engine::ads::AdNetwork::BannerViews()) {
            if (!banner->IsShown()) continue;
            const engine::Rect covered =
                BannerOnCanvas(*banner, session_.engine().Get<engine::Screen>().referencePixelsPerDp);
            const std::string which = banner->GetAdSize() == engine::ads::kBanner ? "small" : "medium";
            if (const auto* controls = Input().activeControls()) {
                // The ring is tested as the square around it: centre (200, 200) with radius 100
                // covers 100 to 300 on both axes, so a banner touching just a corner of that
                // square also fails.
                const glm::vec2 reach(controls->stickRadius);
                if (covered.Overlaps({controls->stickCentre - reach, controls->stickCentre + reach}))
                    Expect("the " + which + " banner covers the stick");
            }
            session_.engine().ForEachObject([&](engine::GameObject& o) {
                const auto* button = o.GetComponent<engine::Button>();
                const auto* rect = o.GetComponent<engine::RectTransform>();
                // The null tests come first because the later ones use the button. A button
                // without a rectangle has no area to compare and is left out.
                if (!button || !rect || o.destroying() || !o.activeInHierarchy() || !button->pressable() ||
                    !engine::UIHitTest::Reachable(*button))
                    return;
                // Expect throws out of the walk, so the first covered button is the one reported.
                if (covered.Overlaps(rect->rect())) Expect("the " + which + " banner covers " + Quote(o.Path()));
            });
        }
    });
    Add("expect-banner", 2, 2, [this](Args a) {
        if ((a[0] != "small" && a[0] != "medium") || (a[1] != "shown" && a[1] != "hidden"))
            BadScript("expect-banner takes small|medium shown|hidden");
        const auto* banner =
            engine::ads::AdNetwork::FindBanner(a[0] == "small" ? engine::ads::kBanner : engine::ads::kMediumRectangle);
        // A banner counts as shown only once its ad has loaded as well. One that does not exist,
        // or is still loading, passes as hidden.
        const bool shown = banner && banner->IsShown() && banner->IsLoaded();
        if (shown != (a[1] == "shown"))
            Expect("the " + a[0] + " banner is " + (shown ? "shown" : "hidden") + ", expected " + a[1]);
    });
}

// Looks at every command before any runs, so a misspelt verb on the last line fails before the
// game has been touched. Only verbs, word counts and the place of `quit` are checked; what the
// words say is left to the handlers.
engine::Result<> ScenarioRunner::Check(const ScenarioScript& script) const {
    auto where = [&](const ScenarioCommand& c) { return script.file + ":" + std::to_string(c.line) + ": "; };
    const ScenarioCommand* quitLine = nullptr;
    for (const auto& c : script.commands) {
        if (quitLine)
            return engine::Failure{where(c) + "nothing may follow 'quit' (line " + std::to_string(quitLine->line) +
                                   ")"};
        auto it = verbs_.find(c.verb);
        if (it == verbs_.end()) return engine::Failure{where(c) + "unknown command '" + c.verb + "'"};
        const int n = static_cast<int>(c.args.size());
        if (n < it->second.minArgs || n > it->second.maxArgs)
            return engine::Failure{
                where(c) + "'" + c.verb + "' takes " + std::to_string(it->second.minArgs) +
                (it->second.maxArgs != it->second.minArgs ? " to " + std::to_string(it->second.maxArgs) : "") +
                " words, found " + std::to_string(n)};
        if (c.verb == "quit") quitLine = &c;
    }
    return {};
}

// What the player does with the phone's own keys and forms, as the window receives them.
void ScenarioRunner::DefinePlayerKeysAndConsent() {
    Add("action", 0, 1, [this](Args a) {
        // Press returns what the key pressed, empty when there was nothing. With no word in the
        // script any result passes, even nothing.
        const std::string pressed = ActionKey::Press(session_.engine(), false);
        if (!a.empty() && pressed != a[0])
            Expect("the action key pressed " + (pressed.empty() ? std::string("nothing") : Quote(pressed)) +
                   ", expected " + Quote(a[0]));
    });
    Add("back", 0, 1, [this](Args a) {
        const std::string pressed = BackKey::Press(session_.engine());
        if (!a.empty() && pressed != a[0])
            Expect("the back key pressed " + (pressed.empty() ? std::string("nothing") : Quote(pressed)) +
                   ", expected " + Quote(a[0]));
    });
    Add("consent", 1, 1, [this](Args a) {
        using engine::ads::ConsentChoice;
        // Leaves early because forgetting the choice does not answer a form; the other words go on
        // to Answer, which gives a reason when it fails.
        if (a[0] == "reset") return engine::ads::ConsentInformation::Forget();
        if (a[0] != "accept" && a[0] != "reject" && a[0] != "dismiss")
            BadScript("consent takes accept, reject, dismiss or reset");
        const ConsentChoice choice = a[0] == "accept"   ? ConsentChoice::Consent
                                     : a[0] == "reject" ? ConsentChoice::DoNotConsent
                                                        : ConsentChoice::Dismiss;
        if (std::string why = engine::ads::ConsentForm::Answer(choice); !why.empty()) Expect(why);
    });
    Add("action-click", 0, 0, [this](Args) { ActionKey::Press(session_.engine(), true); });
    Add("pause-key", 0, 0, [this](Args) { BackKey::PauseOrResume(session_.engine()); });
    // A recorded session's ads behave as for a player at the window: full-screen ads wait to be
    // closed and the consent form waits for an answer.
    Add("as-player", 0, 0, [](Args) {
        // Starts from the settings in force and changes two of them, so whatever else was
        // configured stays.
        engine::ads::SimulatorSettings settings = engine::ads::AdNetwork::Settings();
        settings.autoCloseSeconds = 0.0;
        settings.consent.answer = engine::ads::ConsentAnswer::Wait;
        engine::ads::AdNetwork::Configure(std::move(settings));
    });
    Add("input", 1, 5, [this](Args a) { PlayerInput(a); });
    Add("expect-consent-form", 0, 1, [this](Args a) {
        if (!a.empty() && a[0] != "shown" && a[0] != "hidden") BadScript("expect-consent-form takes shown or hidden");
        // With no word the form is expected to be on screen.
        const bool want = a.empty() || a[0] == "shown";
        if (engine::ads::AdNetwork::ConsentFormOnScreen() != want)
            Expect(std::string("the consent form is ") + (want ? "not on screen" : "on screen"));
    });
}

// Raw input as the window's controls received it (what --record writes): a finger, a key, the
// mouse's look, a controller's sticks, or everything let go.
void ScenarioRunner::PlayerInput(Args a) {
    // Turns a word into its place in the table, and the callers cast that place to the enum:
    // "left" is 2 in kControlKeyWords and "moved" is 1 in kTouchPhaseWords. The order of the words
    // must therefore follow the enumerators; the static_asserts beside the tables compare only the
    // sizes.
    auto indexIn = [this](std::span<const char* const> names, const std::string& word, const char* what) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == word) return static_cast<int>(i);
        BadScript(std::string("input ") + what + " takes " + Quote(word) + "? expected one of its names");
    };
    // None of these inputs runs a frame, unlike the plain `look` and `stick` commands, so several
    // can be given to the same frame before a `wait` or `frames`.
    engine::ControlInput& in = session_.engine().Get<engine::ControlInput>();
    const std::string& kind = a[0];
    if (kind == "touch" && a.size() == 5) {
        in.Touch(static_cast<int>(Count(a[1], engine::SdlControlFeed::kMouseFinger)), {Number(a[2]), Number(a[3])},
                 static_cast<engine::TouchPhase>(indexIn(kTouchPhaseWords, a[4], "touch")));
    } else if (kind == "key" && a.size() == 3 && (a[2] == "down" || a[2] == "up")) {
        // The condition has already limited the last word to down or up, so anything but "down"
        // here means up. Another word, or a wrong number of words, falls through to the usage
        // message at the end.
        in.SetKey(static_cast<engine::ControlKey>(indexIn(kControlKeyWords, a[1], "key")), a[2] == "down");
    } else if (kind == "look" && a.size() == 3) {
        in.AddMouseLook({Number(a[1]), Number(a[2])});
    } else if (kind == "pad" && a.size() == 5) {
        in.SetPadSticks({Number(a[1]), Number(a[2])}, {Number(a[3]), Number(a[4])});
    } else if (kind == "release" && a.size() == 1) {
        in.ReleaseAll();
    } else {
        BadScript("input takes touch ID X Y began|moved|ended, key NAME down|up, look DX DY, pad X Y LX LY or release");
    }
}

ScenarioRunner::Outcome ScenarioRunner::Run(const ScenarioScript& script) {
    // A script that fails the check stops here with no command run.
    if (auto checked = Check(script); !checked) {
        failure_ = checked.error();
        return Outcome::BadScript;
    }
    for (const auto& c : script.commands) {
        const std::string where = script.file + ":" + std::to_string(c.line) + ": " + c.verb + ": ";
        // Tested before each command, so a game that quits during the last one still ends as Done.
        // A script whose game quits by itself must not end with `quit`, since that line counts as
        // one more command.
        if (gameQuit_) {
            failure_ = where + "the game has quit: nothing more can run";
            return Outcome::ExpectationFailed;
        }
        try {
            // The lookup needs no test for a missing verb, because Check has found each one in
            // this same table.
            verbs_.find(c.verb)->second.run(c.args);
        } catch (const ScriptStop& stop) {
            // The first failure ends the script; later commands do not run, as they would build on
            // a state that was not reached.
            failure_ = where + stop.message;
            return stop.outcome;
        }
    }
    return Outcome::Done;
}

}  // namespace app
