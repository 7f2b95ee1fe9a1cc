/*
 * Writes small WAV files byte by byte and checks what AudioClip::Load makes of them: 48 kHz stereo
 * float samples, or no clip and one warning. The Put functions append little-endian numbers,
 * FmtChunk and Chunk build the parts, and Riff wraps them into a file image, so that a test can
 * also leave parts out or reorder them. The fixture gives each test a folder of its own for the
 * files.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Low byte first, as WAV files store numbers: 0x1234 becomes 34 12. The cast drops the higher
// bits.
void Put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutId(Bytes& b, const char* id) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(id[i]));
}

// The defaults describe 16-bit mono PCM at 48 kHz, so a test names only the fields in which it
// differs.
struct WavFormat {
    unsigned tag = 1;
    unsigned channels = 1;
    std::uint32_t rate = 48000;
    unsigned bits = 16;
};

Bytes FmtChunk(const WavFormat& s) {
    Bytes b;
    PutId(b, "fmt ");
    // The size of the chunk's body, without the 8 bytes of id and size.
    Put32(b, 16);
    Put16(b, s.tag);
    Put16(b, s.channels);
    Put32(b, s.rate);
    // Bytes per second, then bytes per frame: the defaults give 48000 * 1 * 16 / 8 = 96000, and 2.
    Put32(b, s.rate * s.channels * s.bits / 8);
    Put16(b, s.channels * s.bits / 8);
    Put16(b, s.bits);
    return b;
}

Bytes Chunk(const char* id, const Bytes& body) {
    Bytes b;
    PutId(b, id);
    Put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    // RIFF chunks start on even offsets, and the size field leaves the padding out. A body of 3
    // bytes is written as size 3 followed by 4 bytes.
    if (body.size() % 2) b.push_back(0);
    return b;
}

Bytes Riff(const std::vector<Bytes>& chunks) {
    Bytes body;
    PutId(body, "WAVE");
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes b;
    PutId(b, "RIFF");
    // Counts 'WAVE' and the chunks, but not the 8 bytes of this header.
    Put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

Bytes Wav(const WavFormat& format, const Bytes& data) {
    return Riff({FmtChunk(format), Chunk("data", data)});
}

Bytes Int16s(const std::vector<int>& values) {
    Bytes b;
    // Negative values become their 16-bit two's complement: -8192 is stored as 0xE000.
    for (int v : values) Put16(b, static_cast<unsigned>(v) & 0xFFFF);
    return b;
}

class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("hh-audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left under the same test name.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const Bytes& bytes) {
        const fs::path path = dir / name;
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before a caller can load it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    fs::path dir;
};

TEST_F(AudioClipTest, SixteenBitMono22050IsResampledTo48kStereo) {
    // 2205 frames at 22050 Hz last 0.1 s, which is 4800 frames at 48 kHz. 16384 / 32768 is 0.5,
    // and a constant level must come through interpolation unchanged.
    const std::string path = Write("steady.wav", Wav({.rate = 22050}, Int16s(std::vector<int>(2205, 16384))));
    const auto clip = AudioClip::Load(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), path);
    EXPECT_EQ(clip->Frames(), 4800);
    EXPECT_DOUBLE_EQ(clip->Length(), 0.1);
    for (std::size_t i = 0; i < clip->Samples().size(); ++i) ASSERT_EQ(clip->At(i), 0.5f);
}

TEST_F(AudioClipTest, ResamplingInterpolatesBetweenSourceFrames) {
    const auto clip = AudioClip::Load(Write("ramp.wav", Wav({.rate = 24000}, Int16s({0, 8192, 16384}))));
    ASSERT_NE(clip, nullptr);
    // Samples alternate left and right, so even indices are the left channel. Doubling the rate
    // puts one new frame between each source pair: 0 and 0.25 give 0.125.
    const std::vector<float> left = {clip->At(0), clip->At(2), clip->At(4), clip->At(6), clip->At(8)};
    EXPECT_EQ(clip->Frames(), 6);
    EXPECT_EQ(left, (std::vector<float>{0.0f, 0.125f, 0.25f, 0.375f, 0.5f}));
}

TEST_F(AudioClipTest, ReadsEachSampleFormatIntoLeftAndRight) {
    float half = 0.5f, quarter = -0.25f;
    std::uint32_t halfBits, quarterBits;
    // Copies the bit pattern; a plain conversion to an integer would lose the fraction.
    std::memcpy(&halfBits, &half, 4);
    std::memcpy(&quarterBits, &quarter, 4);
    Bytes floats;
    Put32(floats, halfBits);
    Put32(floats, quarterBits);

    struct Case {
        const char* name;
        Bytes file;
    };
    // Every file holds one frame of 0.5 left and -0.25 right. 8-bit samples are unsigned around
    // 128: (192 - 128) / 128 is 0.5 and (96 - 128) / 128 is -0.25. The last file puts a 3-byte
    // chunk first, so a reader that forgets the padding byte would miss the fmt chunk.
    const Case cases[] = {
        {"8-bit stereo", Wav({.channels = 2, .bits = 8}, {192, 96})},
        {"16-bit stereo", Wav({.channels = 2}, Int16s({16384, -8192}))},
        {"32-bit float stereo", Wav({.tag = 3, .channels = 2, .bits = 32}, floats)},
        {"chunks before fmt, odd sized",
         Riff({Chunk("LIST", {1, 2, 3}), FmtChunk({.channels = 2}), Chunk("data", Int16s({16384, -8192}))})},
    };
    for (const Case& c : cases) {
        const auto clip = AudioClip::Load(Write("format.wav", c.file));
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_EQ(clip->Frames(), 1) << c.name;
        EXPECT_EQ(clip->At(0), 0.5f) << c.name;
        EXPECT_EQ(clip->At(1), -0.25f) << c.name;
    }
}

TEST_F(AudioClipTest, UnusableSourceGivesOneWarningNamingItAndNoClip) {
    Bytes truncated = Wav({}, Int16s({1, 2, 3, 4}));
    // Drops the last sample while the data chunk still claims 8 bytes.
    truncated.resize(truncated.size() - 2);
    struct Case {
        std::string source;
        std::string reason;
    };
    const Case cases[] = {
        {(dir / "absent.wav").string(), "no such file"},
        {dir.string(), "is a folder, not a file"},
        {"/dev/zero", "is a device, not a regular file"},
        {Write("slow.wav", Wav({.rate = 1000}, Bytes(1200000, 0x80))), "longer than 10 minutes"},
        {Write("text.wav", {'h', 'e', 'l', 'l', 'o'}), "not a RIFF WAVE file"},
        {Write("24bit.wav", Wav({.bits = 24}, {0, 0, 0})), "unsupported sample format"},
        {Write("surround.wav", Wav({.channels = 6}, Int16s({0, 0, 0, 0, 0, 0}))), "unsupported channel count 6"},
        {Write("nofmt.wav", Riff({Chunk("data", Int16s({0}))})), "no fmt chunk"},
        {Write("nodata.wav", Riff({FmtChunk({})})), "no data chunk"},
        {Write("empty.wav", Wav({}, {})), "holds no samples"},
        {Write("cut.wav", truncated), "runs past the end of the file"},
        {"synth:kazoo", "no built-in sound"},
    };
    for (const Case& c : cases) {
        // A new sink for each case, so the single line counted below belongs to this source alone.
        MemoryLogSink log;
        EXPECT_EQ(AudioClip::Load(c.source), nullptr) << c.source;
        ASSERT_EQ(log.Lines().size(), 1u) << c.source;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find("\"" + c.source + "\""), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(c.reason), std::string::npos) << log.Lines()[0].text;
    }
}

}  // namespace
}  // namespace engine
