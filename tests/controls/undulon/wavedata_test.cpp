/*
 * Checks that CWaveData accepts or refuses WAVE byte images and decodes their samples, and that
 * CWaveView scales and paints a loaded recording into a picture. WaveBytes builds a file from the
 * header MakePcmWaveHeader gives, followed by the data. Le, Chunk, FormatBody and Riff build files
 * chunk by chunk, for layouts where other chunks come before or after the data. The parameterized
 * suites pass each built file to Load and compare the result, the frame count and the split
 * channels. The picture tests give a recording to ViewOf and then find where the wave, centre and
 * background colours land.
 */
#include "controls/undulon/wavedata.h"
#include "controls/undulon/waveview.h"

#include "support/tempfolder.h"
#include "support/tone.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

// A file: the canonical header with the given fields, then `data`.
std::string WaveBytes(int nChannels, int nRate, int nBits, const std::string& data, long long nDeclared = -1,
                      int nFormatTag = 1)
{
    // The header is first built for the data's true size, so the defaults (nDeclared -1,
    // nFormatTag 1) give a consistent file and only the fields a case asks for are overwritten.
    CanonicalWaveHeader header = MakePcmWaveHeader(static_cast<std::uint16_t>(nChannels),
                                                   static_cast<std::uint32_t>(nRate),
                                                   static_cast<std::uint16_t>(nBits),
                                                   static_cast<std::uint32_t>(data.size()));
    // Any non-negative nDeclared replaces the data size alone, which lets the cases declare 0,
    // more bytes than follow, or fewer.
    if (nDeclared >= 0)
        header.dataSize = static_cast<std::uint32_t>(nDeclared);
    // The tag is always written, so a caller that passes nothing gets tag 1.
    header.formatTag = static_cast<std::uint16_t>(nFormatTag);
    // The struct's bytes are copied as they lie in memory, so the file holds the header exactly as
    // the struct lays it out.
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    return bytes + data;
}

std::string Samples16(const std::vector<std::int16_t>& samples)
{
    // Two bytes a sample in the host's byte order: {1, -1} gives four bytes.
    return std::string(reinterpret_cast<const char*>(samples.data()), samples.size() * 2);
}

// Sample i is nPeak times sin(2πi / dPeriod), rounded. With period 400 and peak 10000, sample 100
// is 10000 and sample 300 is -10000.
std::vector<std::int16_t> Sine(std::size_t nCount, double dPeriod, int nPeak)
{
    std::vector<std::int16_t> samples(nCount);
    for (std::size_t i = 0; i < nCount; ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(nPeak * std::sin(2 * M_PI * i / dPeriod)));
    return samples;
}

// The spans the accessors return become vectors, so EXPECT_EQ can compare them with expected
// vectors and print both.
template <class T>
std::vector<T> Copy(std::span<const T> values)
{
    return std::vector<T>(values.begin(), values.end());
}

// One file for the load suite. nFrames and nDataSize are checked only when result is Loaded.
struct LoadCase {
    const char* name;
    std::string bytes;
    CWaveData::OpenResult result;
    std::uint32_t nFrames;  // when loaded
    std::uint32_t nDataSize;
};

// gtest prints the case by its name instead of dumping the struct's bytes.
void PrintTo(const LoadCase& row, std::ostream* os)
{
    *os << row.name;
}

class WaveDataLoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(WaveDataLoadTest, TakesOrRefusesTheFile)
{
    const LoadCase& row = GetParam();
    CWaveData data;
    // ASSERT stops the case on a wrong outcome, so the frame checks never run against a result
    // that was not expected.
    ASSERT_EQ(data.Load(row.bytes, "x.wav"), row.result);
    if (row.result != CWaveData::OpenResult::Loaded) {
        // Refused: still the empty default recording.
        EXPECT_EQ(data.TotalFrames(), 0u);
        // A refused file leaves the default recording, which still reports a 16000 Hz rate.
        EXPECT_EQ(data.SampleRate(), 16000u);
        EXPECT_TRUE(data.ChannelSamples(0).empty());
        EXPECT_TRUE(data.Path().empty());
        return;
    }
    EXPECT_EQ(data.TotalFrames(), row.nFrames);
    EXPECT_EQ(data.DataSize(), row.nDataSize);
    EXPECT_EQ(data.RawData().size(), row.nDataSize);
    // The header image is rebuilt from the data kept, whatever the file declared: DeclaredShorter
    // keeps 600 bytes and expects 600 + 44 = 644. EightBitAnyTag's tag 3 also comes back as 1 on
    // the next line.
    EXPECT_EQ(data.Header().riffSize, row.nDataSize + 44);
    EXPECT_EQ(data.Header().formatTag, 1);
    EXPECT_EQ(data.ChannelSamples(0).size(), row.nFrames);
    // A mono recording has an empty second channel, not a copy of the first.
    EXPECT_EQ(data.ChannelSamples(1).size(), data.Channels() == 2 ? row.nFrames : 0u);
}

// 96000 zero bytes: 48000 frames of 16-bit mono, or 24000 of stereo.
const std::string k96000Bytes(96000, '\0');

// Frames are the data bytes divided by channels times bytes a sample, rounded down: OddLength
// gives 1001 / 2 = 500. A declared size of 0 or past the end falls back to the 1000 bytes present,
// and a shorter one (600) is taken as given, giving 300 frames. Refused cases have 24 or 32 bits,
// 0 or 3 channels, rate 0, or a header cut to 30 bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, WaveDataLoadTest,
    ::testing::Values(
        // 3 s of 16 kHz 16-bit mono: 48000 frames.
        LoadCase{"Mono16", WaveBytes(1, 16000, 16, k96000Bytes), CWaveData::OpenResult::Loaded, 48000, 96000},
        LoadCase{"Stereo16", WaveBytes(2, 16000, 16, k96000Bytes), CWaveData::OpenResult::Loaded, 24000, 96000},
        LoadCase{"Mono8", WaveBytes(1, 11025, 8, std::string(300, '\x80')), CWaveData::OpenResult::Loaded, 300, 300},
        // An unfinished header: everything after it is the data.
        LoadCase{"DeclaredZero", WaveBytes(1, 16000, 16, std::string(1000, '\0'), 0), CWaveData::OpenResult::Loaded,
                 500, 1000},
        LoadCase{"DeclaredPastTheEnd", WaveBytes(1, 16000, 16, std::string(1000, '\0'), 5000),
                 CWaveData::OpenResult::Loaded, 500, 1000},
        LoadCase{"DeclaredShorter", WaveBytes(1, 16000, 16, std::string(1000, '\0'), 600),
                 CWaveData::OpenResult::Loaded, 300, 600},
        // A half frame at the end counts as data but as no frame.
        LoadCase{"OddLength", WaveBytes(1, 16000, 16, std::string(1001, '\0')), CWaveData::OpenResult::Loaded, 500,
                 1001},
        LoadCase{"HeaderOnly", WaveBytes(1, 16000, 16, ""), CWaveData::OpenResult::Loaded, 0, 0},
        LoadCase{"EightBitAnyTag", WaveBytes(1, 8000, 8, std::string(10, '\x80'), -1, 3),
                 CWaveData::OpenResult::Loaded, 10, 10},
        // Refused: nothing this control can show.
        LoadCase{"Bits24", WaveBytes(1, 16000, 24, std::string(600, '\0')), CWaveData::OpenResult::Refused, 0, 0},
        LoadCase{"Bits32", WaveBytes(1, 16000, 32, std::string(600, '\0')), CWaveData::OpenResult::Refused, 0, 0},
        LoadCase{"NoChannel", WaveBytes(0, 16000, 16, std::string(600, '\0')), CWaveData::OpenResult::Refused, 0, 0},
        LoadCase{"ThreeChannels", WaveBytes(3, 16000, 16, std::string(600, '\0')), CWaveData::OpenResult::Refused, 0,
                 0},
        LoadCase{"RateZero", WaveBytes(1, 0, 16, std::string(600, '\0')), CWaveData::OpenResult::Refused, 0, 0},
        LoadCase{"CutHeader", WaveBytes(1, 16000, 16, "").substr(0, 30), CWaveData::OpenResult::Refused, 0, 0},
        LoadCase{"EmptyFile", std::string(), CWaveData::OpenResult::Refused, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Files of other programs: chunks found by walking them ----------------------------

std::string Le(std::uint32_t value, int nBytes)
{
    // Little-endian in nBytes bytes: Le(0x1234, 2) gives 0x34 then 0x12. Higher bytes beyond
    // nBytes are dropped.
    std::string bytes;
    for (int i = 0; i < nBytes; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// One chunk: id, size (the body's own unless given) and body, with the pad byte an
// odd size is followed by.
std::string Chunk(const char* id, const std::string& body, long long nDeclared = -1)
{
    // The id is exactly four characters. The declared size leaves out the pad byte: Chunk("junk",
    // "abc") is 4 + 4 + 3 + 1 = 12 bytes that declare 3.
    std::string bytes = std::string(id, 4) + Le(static_cast<std::uint32_t>(nDeclared >= 0 ? nDeclared : body.size()), 4)
                        + body;
    if (body.size() % 2)
        bytes += '\0';
    return bytes;
}

// The body of a format chunk: the 16 PCM bytes, then `extra` (cbSize and what follows).
std::string FormatBody(int nTag, int nChannels, int nRate, int nBits, const std::string& extra = "")
{
    // Block align is channels times bits / 8, and the byte rate is rate times align. For stereo
    // 16-bit at 44100 Hz that is 4 and 176400.
    const int nAlign = nChannels * nBits / 8;
    return Le(nTag, 2) + Le(nChannels, 2) + Le(nRate, 4) + Le(nRate * nAlign, 4) + Le(nAlign, 2) + Le(nBits, 2)
           + extra;
}

// WAVE_FORMAT_EXTENSIBLE's 22 bytes after cbSize: valid bits, channel mask and the
// sub-format, whose first two bytes are the format tag it stands for.
std::string ExtensibleTail(int nBits, int nSubFormat)
{
    // The 22 in cbSize counts the bytes that follow: valid bits (2), channel mask 3 (4), then the
    // sub-format's two tag bytes and its 14 fixed bytes.
    return Le(22, 2) + Le(nBits, 2) + Le(3, 4) + Le(nSubFormat, 2)
           + std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
}

// The declared size counts "WAVE" plus the chunks unless nDeclared is given. form lets a case
// replace the "RIFF" id.
std::string Riff(const std::string& chunks, const char* form = "RIFF", long long nDeclared = -1)
{
    return std::string(form, 4) + Le(static_cast<std::uint32_t>(nDeclared >= 0 ? nDeclared : chunks.size() + 4), 4)
           + "WAVE" + chunks;
}

// The LIST body is 26 bytes, an even count, so no pad byte follows it.
const std::string kInfo = Chunk("LIST", std::string("INFOISFT\x0d\0\0\0Lavf59.27.100\0", 26));

// left and right hold the samples expected from ChannelSamples(0) and (1); right stays empty for
// mono.
struct ChunkCase {
    const char* name;
    std::string bytes;
    int nChannels;  // 0: refused
    std::vector<std::int16_t> left, right;
};

void PrintTo(const ChunkCase& row, std::ostream* os)
{
    *os << row.name;
}

class WaveDataChunkTest : public ::testing::TestWithParam<ChunkCase> {};

// The samples drawn are those of the data chunk, whatever lies before or after it.
TEST_P(WaveDataChunkTest, DrawsTheDataChunksSamples)
{
    const ChunkCase& row = GetParam();
    CWaveData data;
    // A refused file must also leave the path empty, as in the load suite.
    if (row.nChannels == 0) {
        EXPECT_EQ(data.Load(row.bytes, "x.wav"), CWaveData::OpenResult::Refused);
        EXPECT_EQ(data.TotalFrames(), 0u);
        EXPECT_TRUE(data.Path().empty());
        return;
    }
    ASSERT_EQ(data.Load(row.bytes, "x.wav"), CWaveData::OpenResult::Loaded);
    EXPECT_EQ(data.Channels(), row.nChannels);
    EXPECT_EQ(data.TotalFrames(), row.left.size());
    EXPECT_EQ(Copy(data.ChannelSamples(0)), row.left);
    EXPECT_EQ(Copy(data.ChannelSamples(1)), row.right);
    // The header image describes the samples as the canonical header would.
    EXPECT_EQ(data.Header().riffSize, data.DataSize() + 44);
    // The header image's block align follows the loaded format: ExtensibleStereo gives 2 × 16 / 8
    // = 4.
    EXPECT_EQ(data.Header().blockAlign, row.nChannels * data.BitsPerSample() / 8);

    // The same from the file on disk.
    TempFolder folder;
    // The same bytes are written to disk and read back through Open, so the file path is checked
    // as well as Load.
    const std::string strPath = folder.Gbk("x.wav");
    std::FILE* f = std::fopen((folder.Path() / "x.wav").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(row.bytes.data(), 1, row.bytes.size(), f), row.bytes.size());
    std::fclose(f);
    CWaveData fromFile;
    ASSERT_EQ(fromFile.Open(strPath), CWaveData::OpenResult::Loaded);
    EXPECT_EQ(Copy(fromFile.ChannelSamples(0)), row.left);
    EXPECT_EQ(Copy(fromFile.ChannelSamples(1)), row.right);
}

// Eight samples: eight mono frames, or four stereo frames taken alternately left and right.
const std::vector<std::int16_t> kSamples = {100, -200, 300, -400, 500, -600, 700, -800};
const std::string kData16 = Samples16(kSamples);

// Loaded cases put extra chunks before or after the data, or declare 0 or 0xFFFFFFFF sizes, which
// fall back to the rest of the file. Refused cases cover float and 24-bit formats, a non-PCM tag,
// six channels, an "RF64" id, a missing data or format chunk, and a LIST that declares more bytes
// than remain.
INSTANTIATE_TEST_SUITE_P(
    Layouts, WaveDataChunkTest,
    ::testing::Values(
        ChunkCase{"ListBeforeData", Riff(Chunk("fmt ", FormatBody(1, 1, 16000, 16)) + kInfo + Chunk("data", kData16)),
                  1, kSamples, {}},
        // An odd-sized chunk and its pad byte, then a fact chunk.
        ChunkCase{"OddChunkAndFact",
                  Riff(Chunk("fmt ", FormatBody(1, 1, 16000, 16)) + Chunk("junk", "abc") + Chunk("fact", Le(8, 4))
                       + Chunk("data", kData16)),
                  1, kSamples, {}},
        ChunkCase{"EighteenByteFormat",
                  Riff(Chunk("fmt ", FormatBody(1, 1, 16000, 16, Le(0, 2))) + Chunk("data", kData16)), 1, kSamples,
                  {}},
        ChunkCase{"ExtensibleStereo",
                  Riff(Chunk("fmt ", FormatBody(0xFFFE, 2, 44100, 16, ExtensibleTail(16, 1))) + Chunk("data", kData16)),
                  2, {100, 300, 500, 700}, {-200, -400, -600, -800}},
        // 8-bit unsigned, a LIST chunk after the data that is no sound.
        ChunkCase{"EightBitThenList",
                  Riff(Chunk("fmt ", FormatBody(1, 1, 8000, 8)) + Chunk("data", std::string("\x80\xff\x00\x81", 4))
                       + kInfo),
                  1, {0, 127, -128, 1}, {}},
        // A streaming writer's sizes: everything after the data chunk's header.
        ChunkCase{"StreamedSizes",
                  Riff(Chunk("fmt ", FormatBody(1, 1, 16000, 16)) + kInfo + Chunk("data", kData16, 0xFFFFFFFF), "RIFF",
                       0xFFFFFFFF),
                  1, kSamples, {}},
        ChunkCase{"DataSizeZero", Riff(Chunk("fmt ", FormatBody(1, 2, 16000, 16)) + Chunk("data", kData16, 0)), 2,
                  {100, 300, 500, 700}, {-200, -400, -600, -800}},
        // Refused: formats this control cannot draw.
        ChunkCase{"Float", Riff(Chunk("fmt ", FormatBody(3, 1, 16000, 32, Le(0, 2))) + Chunk("data", kData16)), 0, {}, {}},
        ChunkCase{"ExtensibleFloat",
                  Riff(Chunk("fmt ", FormatBody(0xFFFE, 1, 16000, 32, ExtensibleTail(32, 3))) + Chunk("data", kData16)),
                  0, {}, {}},
        ChunkCase{"Extensible24",
                  Riff(Chunk("fmt ", FormatBody(0xFFFE, 1, 16000, 24, ExtensibleTail(24, 1))) + Chunk("data", kData16)),
                  0, {}, {}},
        // 16 bits a sample of a compressed format are no samples.
        ChunkCase{"SixteenBitNotPcm", Riff(Chunk("fmt ", FormatBody(0x161, 1, 16000, 16)) + Chunk("data", kData16)), 0,
                  {}, {}},
        ChunkCase{"SixChannels", Riff(Chunk("fmt ", FormatBody(1, 6, 16000, 16)) + Chunk("data", kData16)), 0, {}, {}},
        ChunkCase{"Rf64", Riff(Chunk("fmt ", FormatBody(1, 1, 16000, 16)) + Chunk("data", kData16), "RF64"), 0, {}, {}},
        ChunkCase{"NoDataChunk", Riff(Chunk("fmt ", FormatBody(1, 1, 16000, 16)) + kInfo), 0, {}, {}},
        ChunkCase{"NoFormatChunk", Riff(kInfo + Chunk("data", kData16)), 0, {}, {}},
        ChunkCase{"ChunkPastTheEnd",
                  Riff(Chunk("fmt ", FormatBody(1, 1, 16000, 16)) + Chunk("LIST", "INFO", 0xFFFFFFF0)
                       + Chunk("data", kData16)),
                  0, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WaveDataTest, SplitsStereoAndCentresEightBitSamples)
{
    CWaveData mono;
    // 16-bit mono samples come through unchanged, including the 32767 maximum.
    ASSERT_EQ(mono.Load(WaveBytes(1, 16000, 16, Samples16({5, -7, 32767})), ""), CWaveData::OpenResult::Loaded);
    EXPECT_EQ(Copy(mono.ChannelSamples(0)), (std::vector<std::int16_t>{5, -7, 32767}));
    EXPECT_TRUE(mono.ChannelSamples(1).empty());

    CWaveData stereo;
    ASSERT_EQ(stereo.Load(WaveBytes(2, 16000, 16, Samples16({1, -1, 300, -300, 32767, -32768})), ""),
              CWaveData::OpenResult::Loaded);
    EXPECT_EQ(Copy(stereo.ChannelSamples(0)), (std::vector<std::int16_t>{1, 300, 32767}));
    EXPECT_EQ(Copy(stereo.ChannelSamples(1)), (std::vector<std::int16_t>{-1, -300, -32768}));

    CWaveData eight;
    // 8-bit samples are the unsigned byte minus 0x80: 0x80 → 0, 0xff → 127, 0x00 → -128, 0x81 → 1.
    // The bytes interleave as left 0x80, right 0x00, then left 0xff, right 0x81.
    ASSERT_EQ(eight.Load(WaveBytes(2, 8000, 8, std::string("\x80\x00\xff\x81", 4)), ""),
              CWaveData::OpenResult::Loaded);
    EXPECT_EQ(Copy(eight.ChannelSamples(0)), (std::vector<std::int16_t>{0, 127}));
    EXPECT_EQ(Copy(eight.ChannelSamples(1)), (std::vector<std::int16_t>{-128, 1}));
    // The stored bytes stay as they were, for playing.
    EXPECT_EQ(Copy(eight.RawData()), (std::vector<BYTE>{0x80, 0x00, 0xff, 0x81}));
}

TEST(WaveDataTest, RefusedOrMissingFileKeepsTheRecordingThere)
{
    TempFolder folder;
    // The tone file loads with 1600 frames. The later missing file and refused load must both
    // leave those frames and the tone's path in place.
    ASSERT_TRUE(WriteToneWave(folder.Gbk("tone.wav"), 500, 100));
    CWaveData data;
    ASSERT_EQ(data.Open(folder.Gbk("tone.wav")), CWaveData::OpenResult::Loaded);
    EXPECT_EQ(data.TotalFrames(), 1600u);

    EXPECT_EQ(data.Open(folder.Gbk("missing.wav")), CWaveData::OpenResult::FileError);
    EXPECT_EQ(data.Load(WaveBytes(1, 16000, 24, std::string(60, '\0')), "bad.wav"), CWaveData::OpenResult::Refused);
    EXPECT_EQ(data.TotalFrames(), 1600u);
    EXPECT_EQ(data.Path(), folder.Gbk("tone.wav"));
}

// ---- The picture --------------------------------------------------------------------

constexpr COLORREF kBk = RGB(250, 250, 250);
// The wave and centre colours differ from the background and from each other, so ExtentOf can
// count each one apart.
constexpr COLORREF kWave = RGB(200, 0, 0);
constexpr COLORREF kCentre = RGB(0, 160, 0);

// COLORREF becomes QRgb so it can be compared with QImage pixels.
QRgb Rgb(COLORREF clr)
{
    return qRgb(GetRValue(clr), GetGValue(clr), GetBValue(clr));
}

// Rows and columns where the wave colour shows.
struct Extent {
    // With no matching pixel the extent keeps nTop INT32_MAX, nBottom -1 and nPixels 0.
    int nTop = INT32_MAX, nBottom = -1, nLeft = INT32_MAX, nRight = -1, nPixels = 0;
};
// The rows and columns scanned include the area's bottom() and right().
Extent ExtentOf(const QImage& image, const QRect& area, QRgb rgb)
{
    Extent e;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == rgb) {
                e.nTop = std::min(e.nTop, y);
                e.nBottom = std::max(e.nBottom, y);
                e.nLeft = std::min(e.nLeft, x);
                e.nRight = std::max(e.nRight, x);
                ++e.nPixels;
            }
    return e;
}

// Colours and the frame count go in before RescaleView, and the scale before RenderWaveform paints
// the data over the whole area. The samples per pixel come out as frames / width, for example
// 48000 / 480 = 100.
CWaveView ViewOf(const CWaveData& data, QSize size)
{
    CWaveView view(size);
    view.m_clrBk = kBk;
    view.m_clrWave = kWave;
    view.m_clrCentreLine = kCentre;
    view.m_nTotalFrames = data.TotalFrames();
    view.RescaleView(size.width(), size.height());
    view.RenderWaveform(QRect(QPoint(0, 0), size), data);
    return view;
}

struct ScaleCase {
    const char* name;
    std::uint32_t nFrames;
    int nWidth;
    float fSamplesPerPixel;
    bool bColumnMode;
};

void PrintTo(const ScaleCase& row, std::ostream* os)
{
    *os << row.name;
}

class WaveDataPictureScaleTest : public ::testing::TestWithParam<ScaleCase> {};

// The peak reaches 0.8 of the half lane in both drawing modes, and the wave runs
// over the whole width.
TEST_P(WaveDataPictureScaleTest, ScalesTheRecordingToTheWindow)
{
    const ScaleCase& row = GetParam();
    CWaveData data;
    ASSERT_EQ(data.Load(WaveBytes(1, 16000, 16, Samples16(Sine(row.nFrames, 400, 10000))), ""),
              CWaveData::OpenResult::Loaded);
    const QSize size(row.nWidth, 100);
    const CWaveView view = ViewOf(data, size);
    EXPECT_FLOAT_EQ(view.m_fSamplesPerPixel, row.fSamplesPerPixel);
    // Column mode applies when one pixel's step, 1 / samples per pixel, is below kColumnModeStep:
    // 1/100 is below it and 1/20 is not.
    EXPECT_EQ(1.0 / view.m_fSamplesPerPixel < CWaveView::kColumnModeStep, row.bColumnMode);
    const Extent wave = ExtentOf(view.Picture(), QRect(QPoint(0, 0), size), Rgb(kWave));
    // Full scale 10000 x 2.5 over 100 rows: 250 units a row, so the peak is 40 rows
    // from the zero line at row 50.
    EXPECT_NEAR(wave.nTop, 10, 1);
    EXPECT_NEAR(wave.nBottom, 90, 1);
    EXPECT_EQ(wave.nLeft, 0);
    EXPECT_GE(wave.nRight, row.nWidth - 2);
    // The full scale of 25000 is the 10000 peak times 2.5.
    EXPECT_FLOAT_EQ(view.m_fFullScale, 25000.0f);
}

// Samples per pixel for each case: 48000 / 480 = 100, 4000 / 800 = 5, 9600 / 480 = 20.
INSTANTIATE_TEST_SUITE_P(
    Modes, WaveDataPictureScaleTest,
    ::testing::Values(ScaleCase{"ColumnMode3sIn480", 48000, 480, 100.0f, true},
                      ScaleCase{"LineModeQuarterSecondIn800", 4000, 800, 5.0f, false},
                      // Exactly 20 frames a column is still drawn line by line.
                      ScaleCase{"TwentyFramesAColumn", 9600, 480, 20.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WaveDataPictureTest, SilenceDrawsOnlyTheZeroLine)
{
    CWaveData data;
    // 4000 bytes of 0x80 decode to zero samples, so only the centre line can be drawn.
    ASSERT_EQ(data.Load(WaveBytes(1, 8000, 8, std::string(4000, '\x80')), ""), CWaveData::OpenResult::Loaded);
    const QSize size(400, 100);
    const CWaveView view = ViewOf(data, size);
    const QImage& picture = view.Picture();
    EXPECT_EQ(ExtentOf(picture, QRect(QPoint(0, 0), size), Rgb(kWave)).nPixels, 0);
    const Extent centre = ExtentOf(picture, QRect(QPoint(0, 0), size), Rgb(kCentre));
    // In 100 rows the zero line is row 50. It spans all 400 columns, and every other pixel is
    // background: 400 × 99.
    EXPECT_EQ(centre.nTop, 50);
    EXPECT_EQ(centre.nBottom, 50);
    EXPECT_EQ(centre.nPixels, 400);
    EXPECT_EQ(ExtentOf(picture, QRect(QPoint(0, 0), size), Rgb(kBk)).nPixels, 400 * 99);
}

TEST(WaveDataPictureTest, StereoDrawsLeftAboveRight)
{
    // Left a sine, right silent.
    std::vector<std::int16_t> interleaved;
    // Frames alternate a sine sample for the left channel with a zero for the right.
    for (std::int16_t s : Sine(48000, 160, 8000)) {
        interleaved.push_back(s);
        interleaved.push_back(0);
    }
    CWaveData data;
    ASSERT_EQ(data.Load(WaveBytes(2, 16000, 16, Samples16(interleaved)), ""), CWaveData::OpenResult::Loaded);
    const QSize size(480, 200);
    const CWaveView view = ViewOf(data, size);
    const QImage& picture = view.Picture();
    // Lanes of 50 rows each side of rows 50 and 150; the peak reaches 0.8 of the lane.
    const Extent upper = ExtentOf(picture, QRect(0, 0, 480, 100), Rgb(kWave));
    EXPECT_NEAR(upper.nTop, 10, 1);
    EXPECT_NEAR(upper.nBottom, 90, 1);
    // The silent right channel draws no wave pixel anywhere in the lower lane.
    EXPECT_EQ(ExtentOf(picture, QRect(0, 100, 480, 100), Rgb(kWave)).nPixels, 0);
    EXPECT_EQ(picture.pixel(240, 50), Rgb(kWave)) << "the stroke covers the upper zero line";
    EXPECT_EQ(picture.pixel(240, 150), Rgb(kCentre));
}

TEST(WaveDataPictureTest, ClearViewLeavesBackgroundAndCentreLine)
{
    CWaveData data;
    ASSERT_EQ(data.Load(WaveBytes(1, 16000, 16, Samples16(Sine(16000, 100, 9000))), ""),
              CWaveData::OpenResult::Loaded);
    const QSize size(300, 101);
    CWaveView view = ViewOf(data, size);
    // ClearView wipes the wave but redraws the centre line, which falls on row 50 of a 101-row
    // picture.
    view.ClearView(QRect(QPoint(0, 0), size));
    const Extent centre = ExtentOf(view.Picture(), QRect(QPoint(0, 0), size), Rgb(kCentre));
    EXPECT_EQ(centre.nTop, 50);
    EXPECT_EQ(centre.nBottom, 50);
    EXPECT_EQ(ExtentOf(view.Picture(), QRect(QPoint(0, 0), size), Rgb(kWave)).nPixels, 0);
}

TEST(WaveDataPictureTest, ColumnsBeginWhereTheStepCrossesAPixel)
{
    // Column c begins at the first sample where the step crosses pixel c. A step of 0.01 starts
    // column 1 at sample 100, and 1/30 starts column 3 at sample 90.
    EXPECT_EQ(FirstSampleOfColumn(0, 0.01), 0u);
    EXPECT_EQ(FirstSampleOfColumn(1, 0.01), 100u);
    EXPECT_EQ(FirstSampleOfColumn(3, 1.0 / 30), 90u);
    // A step of 1/3 (not exact in binary) still gives each column three samples.
    for (int c = 0; c < 1000; ++c)
        ASSERT_EQ(FirstSampleOfColumn(c + 1, 1.0 / 3) - FirstSampleOfColumn(c, 1.0 / 3), 3u) << c;
}

}  // namespace
