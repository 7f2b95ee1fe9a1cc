// Every reader of a file the game did not write turns a bad file into that file's one clear error:
// numbers beyond a double, nesting that would exhaust the stack, and files that are not regular files
// (a named pipe would hang the read, /dev/zero would exhaust memory).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/adclient/SimulatorSettings.h"
#include "platform/analyticsclient/LocalSettings.h"
#include "platform/analyticsclient/Settings.h"
#include "platform/core/AssetsFolder.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/FileReader.h"
#include "platform/device/Device.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sceneio/SceneFiles.h"
#include "platform/sceneio/SceneLoader.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh folder that lives as long as the object: the constructor creates it on disk and the
// destructor removes it with everything the test left inside.
class TempFolder {
public:
    TempFolder() {
        // The string has to be writable, since mkdtemp replaces the six X characters in place and
        // returns the same buffer as the folder's name.
        std::string pattern = (fs::temp_directory_path() / "hh-badfiles-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // The error_code overload keeps a failed clean-up from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// One reader: where it reads its file in a data folder, and the one error (or warning) it reports.
struct Reader {
    // Shown in the failure trace, because one test body runs all the readers in turn.
    const char* name;
    std::function<fs::path(const fs::path& dir)> file;
    // Returns the error text. A reader that wrongly accepts the file returns words such as
    // "loaded", which hold neither path nor cause, so ExpectError fails and prints them.
    std::function<std::string(const fs::path& dir)> read;
};

// Insists on one logged line, so a reader that stays silent or reports the same file twice fails
// with the count as its text.
std::string OnlyLine(const MemoryLogSink& log) {
    if (log.Lines().size() != 1) return "expected one logged line, got " + std::to_string(log.Lines().size());
    return log.Lines()[0].text;
}

// Built once and shared by the tests. The lambdas hold no state: each makes its own engine or log,
// so one bad file cannot colour the next reader's result.
const std::vector<Reader>& Readers() {
    static const std::vector<Reader> readers = {
        {"scene", [](const fs::path& dir) { return dir / "scenes" / "Bad.json"; },
         [](const fs::path& dir) {
             const Result<SceneData> data = SceneLoader::Parse(dir, "Bad");
             return data ? std::string("loaded") : data.error();
         }},
        {"preferences", [](const fs::path& dir) { return dir / "prefs.json"; },
         [](const fs::path& dir) {
             // Declared before the engine, so it is destroyed after it and can still take what the
             // engine logs while shutting down.
             MemoryLogSink log;
             Engine engine;
             engine.Get<PlayerPrefs>().Open(dir / "prefs.json");
             // The number and nesting tests both write a key "a", so finding it would mean the
             // store kept part of a file it should have dropped whole.
             const bool empty = !engine.Get<PlayerPrefs>().HasKey("a");
             // symlink_status looks at the entry itself: with plain exists the link to /dev/zero
             // would be followed and the answer would be about the device.
             const bool keptAside = !fs::exists(fs::symlink_status(dir / "prefs.json"));
             return empty && keptAside ? OnlyLine(log) : std::string("not set aside with defaults");
         }},
        {"ad settings", [](const fs::path& dir) { return dir / "simulator.json"; },
         [](const fs::path& dir) {
             const Result<ads::SimulatorSettings> settings = ads::SimulatorSettings::Load(dir / "simulator.json");
             return settings ? std::string("loaded") : settings.error();
         }},
        {"analytics settings", [](const fs::path& dir) { return dir / "Settings.json"; },
         [](const fs::path& dir) {
             MemoryLogSink log;
             // Load hands back settings rather than a Result, so a bad file shows as zero
             // platforms and its cause is found only in the log.
             const bool empty = analytics::Settings::Load(dir / "Settings.json").PlatformCount() == 0;
             return empty ? OnlyLine(log) : std::string("loaded");
         }},
        {"local settings", [](const fs::path& dir) { return dir / "local-settings.json"; },
         [](const fs::path& dir) {
             MemoryLogSink log;
             // The folder is set through a static call and outlasts this lambda, hence the reset
             // to an empty path after the read.
             Device::SetDataDir(dir);
             // The second file searched (the source tree's) may or may not exist: only the first line counts.
             const std::string value = analytics::LocalSettings::Value("HH_BADFILES_UNSET");
             Device::SetDataDir({});
             return log.Lines().empty() ? "no error, value '" + value + "'" : log.Lines()[0].text;
         }},
    };
    return readers;
}

class BadFilesTest : public ::testing::Test {
protected:
    // create_directories also copes with the parent existing already. Only the scene reader needs
    // the subfolder; the others read from the top of the folder.
    void SetUp() override { fs::create_directories(dir_.path() / "scenes"); }

    // Runs the reader on what make() put at its file, and checks the error names file and cause.
    void ExpectError(const Reader& reader, const std::function<void(const fs::path&)>& make, const std::string& cause) {
        SCOPED_TRACE(reader.name);
        const fs::path file = reader.file(dir_.path());
        // An ASSERT inside make leaves only that lambda, so the reader still runs and reports on
        // whatever is there.
        make(file);
        const std::string error = reader.read(dir_.path());
        // Path and cause are looked for separately, which leaves each reader free in how it words
        // the rest.
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(cause), std::string::npos) << error;
        // The next case or reader may use the same path, and mkfifo and create_symlink fail on an
        // existing name. remove_all takes files, folders and links alike, removing a link and not
        // its target; a file already moved away is no error.
        std::error_code ignored;
        fs::remove_all(file, ignored);
        // The preferences reader renames its bad file instead of leaving it, so the renamed copy
        // is swept up here by the marker in its name.
        for (const auto& entry : fs::directory_iterator(dir_.path()))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) fs::remove_all(entry.path());
    }

    // The test framework builds a new fixture for each test, so no two tests share this folder.
    TempFolder dir_;
};

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// a reader opens the file. An existing file is overwritten.
void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST_F(BadFilesTest, NumbersBeyondADoubleAreTheFilesError) {
    // A double ends near 1.8e308, so 1e309 is only just too large. The three texts cover a
    // positive value, a negative one, and one inside a list after ordinary numbers.
    for (const char* text : {R"({"a": 1e999})", R"({"a": -1e400})", R"({"a": [1, 2, 1e309]})"}) {
        SCOPED_TRACE(text);
        for (const Reader& reader : Readers())
            ExpectError(
                reader, [&](const fs::path& file) { WriteText(file, text); }, "not valid JSON");
    }
}

TEST_F(BadFilesTest, NestingDeeperThanTheReadersAcceptIsTheFilesError) {
    // The brackets balance, so depth is the only thing wrong. At about 400 KB the text must also
    // stay under every reader's size limit, or the error would be "larger than" instead.
    const std::string deep = "{\"a\": " + std::string(200000, '[') + std::string(200000, ']') + "}";
    for (const Reader& reader : Readers())
        ExpectError(
            reader, [&](const fs::path& file) { WriteText(file, deep); }, "nest deeper than");
}

TEST_F(BadFilesTest, OnlyRegularFilesAreRead) {
    struct Special {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* cause;
    };
    // Each entry is made afresh for each reader, since ExpectError deletes it afterwards: four
    // kinds times five readers gives twenty checks.
    const std::vector<Special> specials = {
        {"named pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "is a named pipe"},
        {"folder", [](const fs::path& f) { fs::create_directory(f); }, "is a folder"},
        {"endless device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "is a device"},
        {"too large",
         [](const fs::path& f) {
             // resize_file works only on an existing file, so a small one is written first and
             // then stretched to one byte past the scene limit. This suits all the readers only
             // while none of them accepts more than a scene may hold.
             WriteText(f, "{}");
             fs::resize_file(f, FileReader::kSceneLimit + 1);
         },
         "larger than"},
    };
    for (const Special& special : specials) {
        SCOPED_TRACE(special.what);
        for (const Reader& reader : Readers()) ExpectError(reader, special.make, special.cause);
    }
}

// The game loads its play scene on a background thread: a bad file there is the same clear error.
TEST_F(BadFilesTest, ABackgroundSceneLoadReportsTheFilesError) {
    WriteText(dir_.path() / "scenes" / "Bad.json",
              R"({"objects": [{"name": "A", "transform": {"position": [1e999, 0, 0]}}]})");
    // Outlives the engine in the block below, so the lines are read once the engine is gone and
    // include what it logged while closing.
    MemoryLogSink log;
    {
        Engine engine{std::make_unique<SceneFiles>()};
        engine.Get<AssetsFolder>().Set(dir_.path());
        // Gives the engine a scene to keep: the check after the frames is that the failed load did
        // not replace it.
        ASSERT_TRUE(engine.LoadSceneFromText("Here", R"({"objects": [{"name": "Here"}]})"));
        auto op = engine.LoadSceneAsync("Bad");
        // Waits for the background part for at least two seconds if need be, then goes on
        // regardless, so a load that stalls fails the checks below instead of hanging the test.
        for (int i = 0; i < 2000 && op->progress() < 0.9f; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // A few frames give the engine the chance to finish the load on this thread, where a scene
        // change would show.
        for (int frame = 0; frame < 3; ++frame) engine.Step(1.0f / 60.0f);
        EXPECT_EQ(engine.activeScene().name(), "Here");
    }
    const std::string expected = (dir_.path() / "scenes" / "Bad.json").string() + ": not valid JSON";
    std::string errors;
    // Only error lines are gathered, so the message logged as a mere warning would not pass.
    for (const auto& line : log.Lines())
        if (line.level == LogLevel::Error) errors += line.text + "\n";
    EXPECT_NE(errors.find(expected), std::string::npos) << errors;
}

TEST(FileReaderTest, ReadsARegularFileWholeAndTellsAMissingOneApart) {
    TempFolder dir;
    const fs::path file = dir.path() / "a.txt";
    // The explicit length 7 keeps the zero byte and what follows; built from the literal alone the
    // string would end after "one".
    WriteText(file, std::string("one\0two", 7));
    // The limit is inclusive: seven bytes pass a limit of 7, and a limit of 6 refuses the file
    // rather than cutting it short.
    const Result<std::string> text = FileReader::Read(file, 7);
    ASSERT_TRUE(text) << text.error();
    EXPECT_EQ(*text, std::string("one\0two", 7));
    EXPECT_FALSE(FileReader::Read(file, 6));

    // For ReadIfPresent a missing file is a success holding an empty optional, while Read below
    // makes the same absence an error.
    const Result<std::optional<std::string>> absent = FileReader::ReadIfPresent(dir.path() / "none", 10);
    ASSERT_TRUE(absent);
    EXPECT_FALSE(absent->has_value());
    const Result<std::string> missing = FileReader::Read(dir.path() / "none", 10);
    EXPECT_EQ(missing.error(), (dir.path() / "none").string() + ": no such file");
}

}  // namespace
}  // namespace engine
