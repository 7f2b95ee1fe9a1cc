/*
 * Checks on the real file system which folders the game marks as its own and which files it will
 * delete from them. Preparing a folder creates it if needed and leaves a marker file; emptying
 * demands that marker, then deletes by exact file name. Each test works below a root folder that
 * is wiped before and after it, and compares the names left there.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "platform/device/DataFolder.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class DataFolderTest : public ::testing::Test {
protected:
    // Members are initialized before this body, so root is already set. A root that does not exist
    // is no error for remove_all.
    DataFolderTest() { fs::remove_all(root); }
    ~DataFolderTest() override { fs::remove_all(root); }

    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // The parent folder must exist, or no file is made and nothing reports it.
    static void Touch(const fs::path& file) { std::ofstream(file) << "x"; }
    // A set, because directory_iterator gives no fixed order. Lists the top level only, including
    // the marker and links.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(root)) names.insert(entry.path().filename().string());
        return names;
    }

    // The process id keeps test processes that run at the same time apart.
    const fs::path root = fs::temp_directory_path() / ("hh-data-folder-" + std::to_string(::getpid()));
};

TEST_F(DataFolderTest, OnlyAFolderTheGameMadeOrFoundEmptyIsMarked) {
    ASSERT_TRUE(DataFolder::Prepare(root / "new" / "data").ok());
    EXPECT_TRUE(fs::is_regular_file(root / "new" / "data" / DataFolder::kMarker));
    // The mask drops the special bits; what is left must be exactly 0700, with nothing for group
    // or others.
    EXPECT_EQ(fs::status(root / "new" / "data").permissions() & fs::perms::all, fs::perms::owner_all);

    fs::create_directories(root / "home");
    Touch(root / "home" / "notes.txt");
    // A folder with foreign content is accepted for use but gets no marker, so it can never be
    // emptied later.
    ASSERT_TRUE(DataFolder::Prepare(root / "home").ok());
    EXPECT_FALSE(fs::exists(root / "home" / DataFolder::kMarker));
}

TEST_F(DataFolderTest, AFolderWithoutTheMarkerIsNeverEmptied) {
    fs::create_directories(root);
    // A name the game does write, yet it stays because the marker is missing.
    Touch(root / "prefs.json");
    Touch(root / "notes.txt");
    const Result<> emptied = DataFolder::EmptyGameFiles(root);
    ASSERT_FALSE(emptied);
    EXPECT_THAT(emptied.error(), HasSubstr("was not emptied: it holds no .hushed-halls-data file"));
    EXPECT_EQ(Names(), (std::set<std::string>{"notes.txt", "prefs.json"}));
}

TEST_F(DataFolderTest, OnlyTheGamesOwnFilesAreDeleted) {
    ASSERT_TRUE(DataFolder::Prepare(root).ok());
    for (const char* name :
         {"prefs.json", "prefs.json.tmp", "prefs.json.corrupt-20260101T101010Z", "analytics.db", "analytics.db-wal",
          "analytics.db-shm", "analytics.db.journal", "analytics.db.corrupt-20260101T101010Z-2-wal", "lock",
          "local-settings.json", "notes.txt", "prefs.json.my-backup", "analytics.db.README"})
        Touch(root / name);
    // A folder under a name that is not the game's neither stops the emptying nor is deleted.
    fs::create_directories(root / "saves");
    // A link is taken itself, never what it points at.
    Touch(root / "outside.txt");
    fs::create_symlink(root / "outside.txt", root / "analytics.db.corrupt-20260101T101010Z");
    ASSERT_TRUE(DataFolder::EmptyGameFiles(root).ok());
    // The lock and the marker pass IsGameFile but are kept here, so the folder stays marked after
    // it is emptied.
    EXPECT_EQ(Names(), (std::set<std::string>{".hushed-halls-data", "local-settings.json", "lock", "notes.txt",
                                              "outside.txt", "saves", "prefs.json.my-backup", "analytics.db.README"}));
}

TEST(DataFolderNamesTest, OnlyTheExactNamesTheGameWritesAreItsFiles) {
    // The stamp is eight digits, T, six digits and Z, with an optional number such as -12 after
    // it. A -wal ending fits the database only.
    for (const char* name :
         {"prefs.json", "prefs.json.tmp", "analytics.db-wal", "analytics.db.journal", "lock", ".hushed-halls-data",
          "prefs.json.corrupt-20240131T235959Z", "prefs.json.corrupt-20240131T235959Z-12",
          "analytics.db.corrupt-20240131T235959Z-wal", "nav-0123456789abcdef.tiles", "nav-0123456789abcdef.tiles.tmp"})
        EXPECT_TRUE(DataFolder::IsGameFile(name)) << name;
    // Near misses, such as a stamp without its Z, a letter among the digits, a dash with no
    // number, or -wal after prefs.json.
    for (const char* name :
         {"prefs.json.my-backup", "analytics.db.README", "analytics.db.old", "prefs.jsonx", "prefs.json.corrupt-",
          "prefs.json.corrupt-20240131T235959", "prefs.json.corrupt-2024x131T235959Z",
          "prefs.json.corrupt-20240131T235959Z-wal", "prefs.json.corrupt-20240131T235959Z-",
          "analytics.db.corrupt-20240131T235959Z-x", "local-settings.json"})
        EXPECT_FALSE(DataFolder::IsGameFile(name)) << name;
}

TEST_F(DataFolderTest, AFolderUnderAGameFileNameRefusesBeforeAnythingIsDeleted) {
    ASSERT_TRUE(DataFolder::Prepare(root).ok());
    // Would be deleted in a normal run, so its survival shows that the check for folders comes
    // before the first deletion.
    Touch(root / "analytics.db");
    fs::create_directories(root / "prefs.json");
    Touch(root / "prefs.json" / "inside");
    const Result<> emptied = DataFolder::EmptyGameFiles(root);
    ASSERT_FALSE(emptied);
    EXPECT_THAT(emptied.error(), HasSubstr("\"prefs.json\" is a folder"));
    EXPECT_TRUE(fs::exists(root / "analytics.db"));
    EXPECT_TRUE(fs::exists(root / "prefs.json" / "inside"));
}

}  // namespace
}  // namespace engine::testing
