// The analytics queue's journal from anywhere (a kill at any byte, a damaged disk, a file put there):
// opening the queue never crashes, takes exactly the whole, valid records that hold JSON, in order,
// and a second opening finds the same rows (nothing replayed twice). An input starting with 'R' is
// the journal's bytes as they are; any other is written by the journal itself, one record per line,
// and then cut short where its first byte says, so the checksums hold and replay gets past them.
// The journal is 64 KiB here instead of the game's megabyte: the same code on a sixteenth of the
// bytes, so each input costs the queue's opening and little else.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "platform/analyticsclient/EventJournal.h"
#include "platform/analyticsclient/EventStore.h"
#include "platform/core/Debug.h"

namespace {

namespace fs = std::filesystem;
using engine::analytics::EventJournal;
using engine::analytics::EventStore;

constexpr std::size_t kJournalBytes = 64 * 1024;

const fs::path& Folder() {
    static const fs::path folder = [] {
        const auto dir = fs::temp_directory_path() / ("hh-fuzz-journal-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        return dir;
    }();
    return folder;
}

std::vector<std::string> Payloads(EventStore& store) {
    std::vector<std::string> payloads;
    for (const auto& row : store.Rows()) payloads.push_back(row.payload);
    return payloads;
}

// The template queue every input starts from: an empty database, made once.
const fs::path& EmptyDatabase() {
    static const fs::path file = [] {
        const fs::path dir = Folder() / "template";
        fs::create_directories(dir);
        { EventStore empty(dir / "analytics.db", 10, kJournalBytes); }
        return dir / "analytics.db";
    }();
    return file;
}

std::string WrittenJournal(std::string_view input) {
    const fs::path scratch = Folder() / "scratch.journal";
    std::error_code ec;
    fs::remove(scratch, ec);
    EventJournal journal;
    std::string why;
    if (journal.Open(scratch, why, kJournalBytes) != EventJournal::OpenResult::Opened) return {};
    std::string_view lines = input.substr(1);
    for (std::int64_t seq = 1; !lines.empty(); ++seq) {
        const std::size_t end = std::min(lines.find('\n'), lines.size());
        if (!journal.Append(seq, seq % 2 == 0, lines.substr(0, end))) break;
        lines.remove_prefix(std::min(end + 1, lines.size()));
    }
    const std::size_t used = journal.Used();
    journal.Close();
    std::ifstream in(scratch, std::ios::binary);
    std::string bytes(used, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(used));
    const auto cut = static_cast<unsigned char>(input[0]);
    return bytes.substr(0, cut == 255 ? used : used * cut / 255);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > kJournalBytes) return 0;
    engine::MemoryLogSink quiet;  // keeps the console free of the expected warnings
    const std::string_view input = fuzz::Text(data, size);
    const std::string bytes = input[0] == 'R' ? std::string(input.substr(1)) : WrittenJournal(input);
    const fs::path dir = Folder() / "queue";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const fs::path db = dir / "analytics.db";
    fs::copy_file(EmptyDatabase(), db);
    std::ofstream(dir / "analytics.db.journal", std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    // The queue reads the journal as the file holds it once opened: cut or padded with zeros to its size,
    // and zeros may complete a record cut short just before its last zero bytes.
    std::string held = bytes.substr(0, kJournalBytes);
    held.resize(kJournalBytes, '\0');
    std::vector<std::string> expected;
    for (const auto& record : EventJournal::Parse(held))
        if (record.seq > 0 && EventStore::IsReadable(record.payload)) expected.push_back(record.payload);
    std::vector<std::string> first;
    {
        EventStore store(db, 100000, kJournalBytes);
        fuzz::Check(store.IsDurable(), "a journal never makes the queue give up its file");
        first = Payloads(store);
    }
    fuzz::Check(first == expected, "the whole, valid records come back in order");
    EventStore again(db, 100000, kJournalBytes);
    fuzz::Check(Payloads(again) == expected, "a second opening replays nothing twice");
    return 0;
}
