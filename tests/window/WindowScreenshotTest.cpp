// The window build draws the splash the player sees, written as a PNG by a scenario's screenshot.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/CommandLine.h"
#include "app/WindowRunner.h"

namespace app {
namespace {

// Runs the window build under SDL's offscreen and dummy drivers, then decodes the PNG it leaves on
// disk and judges the picture by its pixels. Each test sets the drivers before RunWindow, since
// SDL reads them when it starts up, and works in its own temporary directory. ReadScreenshot turns
// the file into an Image of packed RGBA rows, top row first, and the tests count pixels in a
// region instead of comparing against a stored picture.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// PNG stores its integers high byte first: 00 00 05 00 reads as 1280.
std::uint32_t Be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Reads the game's own screenshots: RGBA rows, each unfiltered or "sub"-filtered, deflated in IDAT.
Image ReadScreenshot(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), {});
    Image img;
    std::vector<std::uint8_t> deflated;
    // Chunks start after the 8-byte signature. Each has a 4-byte length, a 4-byte type, the data
    // and a 4-byte checksum, hence the step of 12 + len.
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const std::uint32_t len = Be32(&png[at]);
        const std::string type(png.begin() + at + 4, png.begin() + at + 8);
        const std::uint8_t* data = &png[at + 8];
        if (type == "IHDR") {
            img.width = static_cast<int>(Be32(data));
            img.height = static_cast<int>(Be32(data + 4));
        } else if (type == "IDAT") {
            // One zlib stream may be split over several IDAT chunks, so they are joined before
            // inflating.
            deflated.insert(deflated.end(), data, data + len);
        }
        at += 12 + len;
    }
    const std::size_t stride = static_cast<std::size_t>(img.width) * 4;
    // Each row carries one extra leading byte, its filter type.
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(img.height) * (stride + 1));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // On failure the empty Image has width 0, so the callers' width assertion stops the test
    // before At indexes an empty vector.
    if (uncompress(raw.data(), &rawSize, deflated.data(), static_cast<uLong>(deflated.size())) != Z_OK) return {};
    for (int y = 0; y < img.height; ++y) {
        const std::uint8_t* row = &raw[static_cast<std::size_t>(y) * (stride + 1)];
        const std::size_t start = img.rgba.size();
        for (std::size_t i = 0; i < stride; ++i) {
            // "Sub" stores the difference from the same channel one pixel to the left; the first
            // pixel has no neighbour and adds 0. The sum wraps at 256: 250 + 10 gives 4.
            const std::uint8_t left = row[0] == 1 && i >= 4 ? img.rgba[start + i - 4] : 0;
            img.rgba.push_back(static_cast<std::uint8_t>(row[1 + i] + left));
        }
    }
    return img;
}

TEST(WindowScreenshotTest, TheSplashShowsTheTitleOnADarkScreen) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto dir = std::filesystem::temp_directory_path() / ("hh-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto shot = dir / "splash.png";
    {
        // The inner scope closes the stream, so the script is fully on disk before RunWindow
        // starts.
        std::ofstream script(dir / "shot.scn");
        script << "wait 0.3\nscreenshot " << shot.string() << "\n";
    }
    CommandLine options;
    options.script = (dir / "shot.scn").string();
    options.dataDir = (dir / "data").string();
    options.freshData = true;
    ASSERT_EQ(RunWindow(options), 0);

    const Image img = ReadScreenshot(shot);
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);
    // Uncompressed, 1280 x 720 RGBA would take 3,686,400 bytes, nine times this limit.
    EXPECT_LT(std::filesystem::file_size(shot), 400u * 1024) << "the picture is compressed";
    const std::uint8_t* corner = img.At(10, 10);
    EXPECT_LT(corner[0] + corner[1] + corner[2], 60) << "the backdrop is dark";
    int titleRed = 0;
    for (int y = 280; y < 370; ++y)
        for (int x = 280; x < 1000; ++x) {
            const std::uint8_t* p = img.At(x, y);
            // Each match adds 1; 2000 is about 3% of the 720 x 90 region.
            titleRed += p[0] > 120 && p[1] < 60 && p[2] < 60;
        }
    EXPECT_GT(titleRed, 2000) << "the red title is drawn across the middle of the screen";
    std::filesystem::remove_all(dir);
}

// Without a script the picture is taken after a fixed stretch of game time, however fast the
// frames are drawn: past the splash and the cold start's ad, the menu with its privacy notice.
TEST(WindowScreenshotTest, WithoutAScriptThePictureShowsTheMenuAfterItsGameTime) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto dir = std::filesystem::temp_directory_path() / ("hh-shot-menu-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    CommandLine options;
    options.screenshot = (dir / "menu.png").string();
    options.dataDir = (dir / "data").string();
    options.freshData = true;
    ASSERT_EQ(RunWindow(options), 0);

    const Image img = ReadScreenshot(options.screenshot);
    ASSERT_EQ(img.width, 1280);
    int notice = 0;  // the privacy notice's panel (its worn surface), dark over the dimmed menu
    for (int y = 200; y < 520; ++y)
        for (int x = 300; x < 980; ++x) {
            const std::uint8_t* p = img.At(x, y);
            // The bytes promote to int, so differences may go negative before abs. The threshold
            // is just under half of the region's 217,600 pixels.
            notice += std::abs(p[0] - 0x1a) <= 8 && std::abs(p[1] - 0x16) <= 8 && std::abs(p[2] - 0x20) <= 8;
        }
    EXPECT_GT(notice, 100000) << "the privacy notice is on screen, not the splash or an ad";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app
