/*
 * Builds an unused sibling name from the file's path and the current UTC second; it only picks the
 * name and moves nothing.
 */
#include "platform/device/CorruptFileName.h"

#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

#include "platform/device/Device.h"

namespace engine {

std::filesystem::path CorruptFileName::For(const std::filesystem::path& file) {
    const std::time_t time = std::chrono::system_clock::to_time_t(Device::Now());
    std::tm utc{};
    gmtime_r(&time, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = file.string() + ".corrupt-" + stamp;
    std::filesystem::path aside = base;
    std::error_code error;
    // A failed existence check reads as false, so the loop ends instead of throwing.
    for (int n = 2; std::filesystem::exists(aside, error); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

}  // namespace engine
