/*
 * Tests CWaveFile writing and reading, GetWaveDuration, JoinWaveFiles and CPcmConverter against
 * exact bytes built with wavebytes. Written files are compared byte for byte; reading runs a table
 * of layouts and broken files, each with the data size Open must return and the duration. Joining
 * is checked for the second of silence after each file, conversion of later inputs to the first
 * file's format, and which refused inputs leave no file or a file whose sizes were never written.
 * The converter table runs whole and frame by frame to show the output does not depend on where
 * reads end.
 */
#include "common/audio/pcmconverter.h"
#include "common/progress/progressbar.h"
#include "common/audio/wavefile.h"
#include "common/audio/wavejoin.h"

#include "common/audio/wavebytes.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace wavebytes;

namespace {

// A progress bar that only keeps its position, so a test can count StepBy steps from a known
// start.
struct StepCounter : IProgressBar {
    void SetRange(int, int) override {}
    void SetPos(int nPos) override { m_nPos = nPos; }
    void StepBy(int nDelta) override { m_nPos += nDelta; }
    int m_nPos = 0;
};

// Samples nStart, nStart+1 and so on, e.g. Ramp(3) is 1, 2, 3; starting at 1 lets a read check
// that the first sample came back.
std::vector<std::int16_t> Ramp(int nCount, int nStart = 1)
{
    std::vector<std::int16_t> v;
    for (int i = 0; i < nCount; ++i)
        v.push_back(std::int16_t(nStart + i));
    return v;
}

} // namespace

TEST(WaveFileWrite, PcmHeaderIs46BytesWithSizesFilledByClose)
{
    TempFolder tmp;
    // Fields in WAVEFORMATEX order: PCM tag, 1 channel, 22050 Hz, 44100 bytes per second, block
    // align 2, 16 bits, cbSize 0.
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
    const std::string samples = Pcm16({1, -2, 3});
    CWaveFile file;
    ASSERT_TRUE(file.SetFormat(&format));
    ASSERT_TRUE(file.Create(tmp.Gbk("out.wav")));
    ASSERT_TRUE(file.Write(samples.data(), DWORD(samples.size())));
    ASSERT_TRUE(file.Close());

    // RIFF size 38 + data; fmt of 18 bytes; data size at byte 42; odd data padded.
    const std::string expected = "RIFF" + Le(38 + 6, 4) + "WAVE" + "fmt " + Le(18, 4)
        + std::string(reinterpret_cast<const char*>(&format), 18) + "data" + Le(6, 4) + samples;
    EXPECT_EQ(Load(tmp.Path() / "out.wav"), expected);

    CWaveFile reader;
    // Open returns the data size, 6 here, and a read that asks for 100 bytes gets only those 6.
    EXPECT_EQ(reader.Open(tmp.Gbk("out.wav")), 6u);
    std::string back(6, '\0');
    EXPECT_EQ(reader.Read(back.data(), 100), 6u);
    EXPECT_EQ(back, samples);
}

TEST(WaveFileWrite, CreateWithoutFormatFailsAndUnfinishedFileKeepsZeroSizes)
{
    TempFolder tmp;
    CWaveFile none;
    // Create without SetFormat fails, and Close of that same object fails as well.
    EXPECT_FALSE(none.Create(tmp.Gbk("none.wav")));
    EXPECT_FALSE(none.Close());
    {
        WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 8000, 16000, 2, 16, 0};
        CWaveFile file;
        ASSERT_TRUE(file.SetFormat(&format));
        ASSERT_TRUE(file.Create(tmp.Gbk("cut.wav")));
        ASSERT_TRUE(file.Write("abcd", 4));
    }
    // The file was destroyed without Close: 46 header bytes plus 4 data bytes make 50, and both
    // size fields, RIFF at offset 4 and data at 42, stay 0.
    const std::string bytes = Load(tmp.Path() / "cut.wav");
    ASSERT_EQ(bytes.size(), 50u);
    EXPECT_EQ(bytes.substr(4, 4), Le(0, 4));
    EXPECT_EQ(bytes.substr(42, 4), Le(0, 4));
}

// Files as other programs write them: what Open finds and what duration they give.
TEST(WaveFileRead, LayoutsAndBrokenFiles)
{
    const Format mono16;
    const std::string data = Pcm16(Ramp(11025));  // half a second at 22050 Hz
    struct Row {
        const char* name;
        std::string bytes;
        DWORD nDataSize;  // 0: Open fails
        double dDuration;
    };
    // Each accepted layout gives 22050 bytes of data, 11025 samples of 2 bytes, and 0.5 s, even
    // with a RIFF size of 0; each broken one, such as a wrong form, data before fmt, a size past
    // the end or an fmt too small or too large, must make Open return 0 and the duration 0.
    const Row rows[] = {
        {"fmt of 18 bytes", Wave(mono16, data, 18), 22050, 0.5},
        {"fmt of 16 bytes", Wave(mono16, data, 16), 22050, 0.5},
        {"fmt with extra bytes", Wave(mono16, data, 21), 22050, 0.5},
        {"chunks before and after", Riff(Chunk("LIST", "abc") + Fmt(mono16) + Chunk("fact", "1234") + Chunk("data", data) + Chunk("id3 ", "zz")), 22050, 0.5},
        {"riff size zero", "RIFF" + Le(0, 4) + "WAVE" + Fmt(mono16) + Chunk("data", data), 22050, 0.5},
        {"empty data", Wave(mono16, ""), 0, 0},
        // broken
        {"not riff", "RIFX" + Wave(mono16, data).substr(4), 0, 0},
        {"avi form", Riff(Fmt(mono16) + Chunk("data", data), "AVI "), 0, 0},
        {"no data chunk", Riff(Fmt(mono16)), 0, 0},
        {"data before fmt", Riff(Chunk("data", data) + Fmt(mono16)), 0, 0},
        {"data cut short", Riff(Fmt(mono16) + Chunk("data", data.substr(0, 100), 22050)), 0, 0},
        {"fmt cut short", Riff(Fmt(mono16)).substr(0, 20), 0, 0},
        {"fmt too small", Riff(Chunk("fmt ", "12345678") + Chunk("data", data)), 0, 0},
        {"fmt too large", Riff(Chunk("fmt ", std::string(300, '\1')) + Chunk("data", data)), 0, 0},
        {"header only", "RIFF", 0, 0},
        {"empty file", "", 0, 0},
    };
    TempFolder tmp;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Save(tmp.Path() / "t.wav", row.bytes);
        CWaveFile file;
        EXPECT_EQ(file.Open(tmp.Gbk("t.wav")), row.nDataSize);
        // Only opened files are read: a first sample of 1 shows Open stopped exactly where the
        // data begins, past any chunk before it.
        if (row.nDataSize) {
            std::int16_t first = 0;
            EXPECT_EQ(file.Read(&first, 2), 2u);
            EXPECT_EQ(first, 1);  // positioned at the first sample
        }
        EXPECT_DOUBLE_EQ(GetWaveDuration(tmp.Gbk("t.wav")), row.dDuration);
    }
    // A missing file gives a duration of 0 rather than an error.
    EXPECT_EQ(GetWaveDuration(tmp.Gbk("missing.wav")), 0.0);
}

TEST(WaveJoin, OneFileGetsOneSecondOfSilenceAndOneStep)
{
    TempFolder tmp;
    const Format f{1, 1, 8000, 16};
    Save(tmp.Path() / "1.wav", Wave(f, Pcm16(Ramp(400)), 16));
    StepCounter progress;
    // Starting at 7 shows the join steps from the current position instead of setting it: one
    // file, one step, to 8.
    progress.m_nPos = 7;
    ASSERT_TRUE(JoinWaveFiles({tmp.Gbk("1.wav")}, tmp.Gbk("out.wav"), &progress));
    EXPECT_EQ(progress.m_nPos, 8);
    // Written with the 18-byte fmt the program writes, whatever the source had.
    EXPECT_EQ(Load(tmp.Path() / "out.wav"), Wave(f, Pcm16(Ramp(400)) + std::string(16000, '\0')));
    // 400 samples are 800 bytes, plus 16000 bytes of silence, over 16000 bytes per second at 8000
    // Hz and 2 bytes: 1.05 s.
    EXPECT_DOUBLE_EQ(GetWaveDuration(tmp.Gbk("out.wav")), (800.0 + 16000.0) / 16000.0);
}

TEST(WaveJoin, LaterFilesOfAnotherRateOrChannelCountAreConverted)
{
    TempFolder tmp;
    Save(tmp.Path() / "a.wav", Wave({1, 1, 8000, 16}, Pcm16({5, 6})));
    Save(tmp.Path() / "b.wav", Wave({1, 1, 4000, 16}, Pcm16({10, 20})));
    Save(tmp.Path() / "c.wav", Wave({1, 2, 8000, 16}, Pcm16({100, 300, -8, -4})));
    // a.wav fixes the output at 8000 Hz mono; b.wav at 4000 Hz is doubled, 10 and 20 becoming 10,
    // 15, 20, 20; c.wav's stereo frames are averaged, (100+300)/2 = 200 and (-8-4)/2 = -6; 16000
    // zero bytes follow each file, and a null progress bar is accepted.
    ASSERT_TRUE(JoinWaveFiles({tmp.Gbk("a.wav"), tmp.Gbk("b.wav"), tmp.Gbk("c.wav")}, tmp.Gbk("out.wav"), nullptr));
    const std::string second(16000, '\0');
    EXPECT_EQ(Load(tmp.Path() / "out.wav"),
              Wave({1, 1, 8000, 16}, Pcm16({5, 6}) + second + Pcm16({10, 15, 20, 20}) + second + Pcm16({200, -6}) + second));
}

TEST(WaveJoin, RefusedInputs)
{
    TempFolder tmp;
    const std::string data = Pcm16(Ramp(50));
    Save(tmp.Path() / "16.wav", Wave({1, 1, 8000, 16}, data));
    Save(tmp.Path() / "8.wav", Wave({1, 1, 8000, 8}, std::string(50, '\x80')));
    Save(tmp.Path() / "empty.wav", Wave({1, 1, 8000, 16}, ""));
    Save(tmp.Path() / "adpcm.wav", Wave({2, 1, 8000, 16}, data));
    Save(tmp.Path() / "junk.wav", "not a wave file at all");
    struct Row {
        const char* name;
        std::vector<std::string> files;
        bool bOutputHasFirstData;  // false: no output file at all
    };
    // A refused first file leaves no output at all; a refused later file fails the join after the
    // first file and its silence were written, with one step and the size fields left 0.
    const Row rows[] = {
        {"empty list", {}, false},
        {"8-bit first", {"8.wav", "16.wav"}, false},
        {"missing first", {"none.wav", "16.wav"}, false},
        {"empty first", {"empty.wav", "16.wav"}, false},
        {"compressed first", {"adpcm.wav"}, false},
        {"junk first", {"junk.wav"}, false},
        {"8-bit later", {"16.wav", "8.wav"}, true},
        {"missing later", {"16.wav", "none.wav"}, true},
        {"junk later", {"16.wav", "junk.wav"}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> paths;
        for (const std::string& name : row.files)
            paths.push_back(tmp.Gbk(name));
        // Removing the output first lets each row see whether this join created it; loading a
        // missing file just gives an empty string.
        std::filesystem::remove(tmp.Path() / "out.wav");
        StepCounter progress;
        EXPECT_FALSE(JoinWaveFiles(paths, tmp.Gbk("out.wav"), &progress));
        const std::string out = Load(tmp.Path() / "out.wav");
        if (!row.bOutputHasFirstData) {
            EXPECT_FALSE(std::filesystem::exists(tmp.Path() / "out.wav"));
            continue;
        }
        // The first file went in with its silence; the sizes were never written.
        EXPECT_EQ(progress.m_nPos, 1);
        // Byte 46 ends the header: the rest must be exactly the first file's 100 bytes and its
        // 16000 bytes of silence.
        EXPECT_EQ(out.substr(46), data + std::string(16000, '\0'));
        EXPECT_EQ(out.substr(42, 4), Le(0, 4));
    }
}

TEST(WavePcmConverter, RatesAndChannels)
{
    struct Row {
        const char* name;
        unsigned srcRate, srcCh, dstRate, dstCh;
        std::vector<std::int16_t> in, out;
    };
    // Worked: doubling 0, 100, 200 puts 50 and 150 between neighbours and repeats 200 at the end;
    // at 2/3 rate the averaged stereo 0, 30, 60 gives 0 and 45, halfway between 30 and 60;
    // tripling the extremes gives 32767 - 65535/3 = 10922, and no value leaves -32768..32767.
    const Row rows[] = {
        {"double rate interpolates", 100, 1, 200, 1, {0, 100, 200}, {0, 50, 100, 150, 200, 200}},
        {"half rate keeps every other", 200, 1, 100, 1, {0, 10, 20, 30, 40}, {0, 20, 40}},
        {"stereo to mono averages", 100, 2, 100, 1, {10, 20, -10, -30}, {15, -20}},
        {"mono to stereo repeats", 100, 1, 100, 2, {7, -7}, {7, 7, -7, -7}},
        {"2/3 rate with channels", 300, 2, 200, 1, {0, 0, 30, 30, 60, 60}, {0, 45}},
        {"extremes stay in range", 100, 2, 300, 1, {32767, 32767, -32768, -32768}, {32767, 10922, -10923, -32768, -32768, -32768}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Frames, not samples: the input holds srcCh samples per frame.
        const std::size_t nFrames = row.in.size() / row.srcCh;
        CPcmConverter whole(row.srcRate, row.srcCh, row.dstRate, row.dstCh);
        std::vector<std::int16_t> out;
        whole.Convert(row.in.data(), nFrames, out);
        // Finish comes after the last Convert so any output still held back is added.
        whole.Finish(out);
        EXPECT_EQ(out, row.out);
        // Frame by frame gives the same stream: nothing depends on where reads end.
        CPcmConverter pieces(row.srcRate, row.srcCh, row.dstRate, row.dstCh);
        std::vector<std::int16_t> piecewise;
        for (std::size_t i = 0; i < nFrames; ++i)
            pieces.Convert(row.in.data() + i * row.srcCh, 1, piecewise);
        pieces.Finish(piecewise);
        EXPECT_EQ(piecewise, row.out);
    }
}
