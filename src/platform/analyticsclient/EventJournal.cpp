#include "platform/analyticsclient/EventJournal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>

#include "platform/device/PrivateFile.h"

namespace engine::analytics {
namespace {

// A record: magic, payload length, seq, ready flag, three zero bytes, checksum, then the payload.
// The checksum covers everything from the length to the payload's last byte.
constexpr std::uint32_t kMagic = 0x314a4848;  // "HHJ1"
// Magic at 0, length at 4, seq at 8, flag at 16, checksum at 20: 4 + 4 + 8 + 1 + 3 + 4 = 24 bytes.
constexpr std::size_t kHeader = 24;
constexpr std::size_t kChecksumAt = 20;

std::uint32_t Checksum(const char* header, std::string_view payload) {
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(header + 4), kChecksumAt - 4);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(payload.data()), static_cast<uInt>(payload.size()));
    return static_cast<std::uint32_t>(crc);
}

template <class T>
T Read(const char* at) {
    // Payloads vary in length, so a record can start at an unaligned address; copying avoids a
    // misaligned read.
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

}  // namespace

EventJournal::~EventJournal() {
    Close();
}

void EventJournal::Close() {
    if (map_) ::munmap(map_, size_);
    if (fd_ >= 0) ::close(fd_);
    if (lockFd_ >= 0) ::close(lockFd_);  // releases the lock
    map_ = nullptr;
    fd_ = lockFd_ = -1;
    size_ = used_ = 0;
}

EventJournal::OpenResult EventJournal::Open(const std::filesystem::path& file, std::string& error, std::size_t bytes) {
    Close();
    // The lock has a descriptor of its own that is never mapped: the kernel drops a lock when the
    // last reference to its open file goes, and a mapping is one, so a lock taken through the mapped
    // descriptor could outlive a killed process until its memory was torn down, after its files.
    Result<int> lock = PrivateFile::Open(file, O_RDONLY);
    if (!lock) {
        error = lock.error();
        return OpenResult::Failed;
    }
    lockFd_ = *lock;
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        const bool inUse = errno == EWOULDBLOCK;
        error = inUse ? "in use by another process" : std::strerror(errno);
        Close();
        return inUse ? OpenResult::InUse : OpenResult::Failed;
    }
    Result<int> mapped = PrivateFile::Open(file, O_RDWR);
    if (!mapped) {
        error = mapped.error();
        Close();
        return OpenResult::Failed;
    }
    fd_ = *mapped;
    // The pages are reserved before they are mapped: touching a page the file system has no room for
    // kills the process (SIGBUS), while a full disk here is just a journal the queue does without.
    const auto length = static_cast<off_t>(bytes);
    int failed = ::ftruncate(fd_, length) == 0 ? ::posix_fallocate(fd_, 0, length) : errno;
    void* map = MAP_FAILED;
    if (failed == 0) {
        map = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
        if (map == MAP_FAILED) failed = errno;
    }
    if (failed != 0) {
        error = std::strerror(failed);
        Close();
        return OpenResult::Failed;
    }
    map_ = static_cast<char*>(map);
    size_ = bytes;
    // Whatever is not zero must be cleared before new records go in, valid or not. The zeros after the
    // last record are skipped a page at a time.
    static constexpr char kZeros[4096] = {};
    used_ = size_;
    while (used_ >= sizeof kZeros && std::memcmp(map_ + used_ - sizeof kZeros, kZeros, sizeof kZeros) == 0)
        used_ -= sizeof kZeros;
    while (used_ > 0 && map_[used_ - 1] == 0) --used_;
    return OpenResult::Opened;
}

std::vector<EventJournal::Record> EventJournal::Parse(std::string_view bytes) {
    std::vector<Record> records;
    // The offset never passes the size, so the subtraction cannot wrap. Zeroed space has no magic
    // and ends the loop; so does the first damaged record, and nothing after it is read.
    for (std::size_t at = 0; bytes.size() - at >= kHeader;) {
        const char* header = bytes.data() + at;
        const auto length = Read<std::uint32_t>(header + 4);
        if (Read<std::uint32_t>(header) != kMagic || length > bytes.size() - at - kHeader) break;
        const std::string_view payload(header + kHeader, length);
        if (Read<std::uint32_t>(header + kChecksumAt) != Checksum(header, payload)) break;
        records.push_back({Read<std::int64_t>(header + 8), header[16] != 0, std::string(payload)});
        at += kHeader + length;
    }
    return records;
}

bool EventJournal::Append(std::int64_t seq, bool ready, std::string_view payload) {
    // Subtracting from the free space avoids a sum that could overflow. With 100 bytes free, a
    // payload of 80 passes the first test but leaves 20, less than the header's 24, and is
    // refused.
    if (!map_ || payload.size() > size_ - used_ || kHeader > size_ - used_ - payload.size()) return false;
    char header[kHeader] = {};
    const auto length = static_cast<std::uint32_t>(payload.size());
    std::memcpy(header, &kMagic, 4);
    std::memcpy(header + 4, &length, 4);
    std::memcpy(header + 8, &seq, 8);
    header[16] = ready ? 1 : 0;
    const std::uint32_t checksum = Checksum(header, payload);
    std::memcpy(header + kChecksumAt, &checksum, 4);
    // A copy cut short by a kill fails its checksum and is never read back.
    std::memcpy(map_ + used_ + kHeader, payload.data(), payload.size());
    std::memcpy(map_ + used_, header, kHeader);
    used_ += kHeader + payload.size();
    return true;
}

void EventJournal::Clear() {
    if (!map_) return;
    // Old records must be zeroed, not just forgotten: one left behind new records could be parsed
    // again.
    std::memset(map_, 0, used_);
    used_ = 0;
}

}  // namespace engine::analytics
