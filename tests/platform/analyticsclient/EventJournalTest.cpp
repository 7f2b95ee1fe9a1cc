// The journal's file as outside hands can leave it: a lock from a process that is being torn down,
// a file system without room for it, links planted under the queue's names.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/analyticsclient/EventJournal.h"
#include "platform/analyticsclient/EventStore.h"
#include "platform/core/Debug.h"
#include "platform/device/DataFolderLock.h"
#include "tests/platform/analyticsclient/AnalyticsTestSupport.h"

namespace engine::analytics::testing {
namespace {

constexpr int kCannotTest = 77;

// Runs `work` in a child; its exit status, or 128 + the signal that killed it.
int InChild(const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        MemoryLogSink quiet;
        _exit(work());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// A killed process closes its files before its memory goes; until then its mapping of the journal
// lives on. A lock that lived with the mapping kept the next launch off the queue.
TEST(EventJournalTest, ALockEndsWithTheDescriptorsOfItsProcessNotWithItsMapping) {
    TempDir dir;
    const auto file = dir / "queue.db.journal";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        EventJournal journal;
        std::string why;
        if (journal.Open(file, why) != EventJournal::OpenResult::Opened) _exit(1);
        for (int fd = 3; fd < 1024; ++fd)
            if (fd != ready[1]) ::close(fd);  // as the kernel does first for a killed process
        if (::write(ready[1], "r", 1) != 1) _exit(2);
        ::pause();
        _exit(3);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    EventJournal journal;
    std::string why;
    EXPECT_EQ(journal.Open(file, why), EventJournal::OpenResult::Opened) << why;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    EventJournal second;
    EXPECT_EQ(second.Open(file, why), EventJournal::OpenResult::InUse) << "a live holder still keeps it";
}

// A file system with less room than the journal: reading a page of a sparse mapping that cannot be
// allocated killed the game with SIGBUS at every start. The queue does without its journal instead.
TEST(EventJournalTest, AFileSystemWithoutRoomForTheJournalIsNoCrash) {
    TempDir dir;
    for (const char* size : {"64k", "1000k"}) {
        const int status = InChild([&] {
            const bool root = ::geteuid() == 0;
            if (::unshare(CLONE_NEWNS | (root ? 0 : CLONE_NEWUSER)) != 0 ||
                ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("tmpfs", dir.Path().c_str(), "tmpfs", 0, ("size=" + std::string(size)).c_str()) != 0)
                return kCannotTest;
            EventStore store(dir / "queue.db", 1000);
            store.Append("{\"n\":0}", true);
            return store.Rows().size() == 1 ? 0 : 1;
        });
        if (status == kCannotTest) GTEST_SKIP() << "cannot mount a small file system here";
        EXPECT_EQ(status, 0) << size << " (128 + 7 is SIGBUS)";
    }
}

// Anyone who can write to the data folder could point the game's files elsewhere: at a file to
// overwrite, or at a path to create.
TEST(EventJournalTest, LinksPlantedUnderTheQueuesNamesAreNeverFollowed) {
    for (const char* name : {"analytics.db", "analytics.db.journal", "analytics.db-wal", "lock"}) {
        for (const bool existing : {true, false}) {
            TempDir dir;
            TempDir outside;
            const auto target = outside / "target";
            if (existing) {
                outside.Write("target", std::string(3000, 'x'));
                ::chmod(target.c_str(), 0644);
            }
            std::filesystem::create_symlink(target, dir / name);
            {
                MemoryLogSink quiet;
                DataFolderLock lock;
                EXPECT_EQ(static_cast<bool>(lock.Acquire(dir.Path())), std::string(name) != "lock") << name;
                EventStore store(dir / "analytics.db", 1000);
                store.Append("{\"n\":0}", true);
                EXPECT_EQ(store.Rows().size(), 1u) << name;
            }
            EXPECT_EQ(std::filesystem::exists(target), existing) << name;
            if (!existing) continue;
            EXPECT_EQ(ReadBytes(target), std::string(3000, 'x')) << name;
            struct stat info {};
            ASSERT_EQ(::stat(target.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0644u) << name;
        }
    }
}

}  // namespace
}  // namespace engine::analytics::testing
