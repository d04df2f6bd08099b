/*
 * Makes media fixtures by running ffmpeg on lavfi's generated pictures and tones, and writes
 * broken files directly. RunFfmpeg puts the inputs, the output options and the target into one
 * quiet command that overwrites the target. It returns the target only on a normal exit with code
 * 0. So every generated file comes back as an empty path when ffmpeg is missing, too slow or
 * fails.
 */
#include "support/testmedia.h"

#include <QProcess>
#include <QStringList>

#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace testmedia {
namespace {

fs::path RunFfmpeg(const QStringList& inputs, const QStringList& outputOptions, const fs::path& target)
{
    QStringList args{"-hide_banner", "-loglevel", "error", "-y"};
    args << inputs << outputOptions << QString::fromStdString(target.string());
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", args);
    // waitForFinished also returns false when the process never starts, so a missing ffmpeg takes
    // this branch. The bound is two minutes.
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0)
        return {};
    return target;
}

QString Seconds(double d)
{
    // Fixed notation with three decimals, so 1.5 becomes "1.500" for ffmpeg's duration option.
    return QString::number(d, 'f', 3);
}

}  // namespace

fs::path MakeMp4(const fs::path& folder, const std::string& name, double dSeconds, int nWidth, int nHeight)
{
    const QString picture = QString("testsrc2=size=%1x%2:rate=25:duration=%3").arg(nWidth).arg(nHeight).arg(Seconds(dSeconds));
    const QString tone = QString("sine=frequency=440:sample_rate=44100:duration=%1").arg(Seconds(dSeconds));
    // -g 25 puts a keyframe every second at 25 pictures a second. +faststart moves the index to
    // the front, which MakeCut copies rely on. -shortest ends the file with the shorter of the two
    // inputs.
    return RunFfmpeg({"-f", "lavfi", "-i", picture, "-f", "lavfi", "-i", tone},
                     {"-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-g", "25", "-c:a", "aac",
                      "-b:a", "96k", "-movflags", "+faststart", "-shortest"},
                     folder / name);
}

fs::path MakeMp3(const fs::path& folder, const std::string& name, double dSeconds)
{
    return RunFfmpeg({"-f", "lavfi", "-i", QString("sine=frequency=660:sample_rate=44100:duration=%1").arg(Seconds(dSeconds))},
                     {"-c:a", "libmp3lame", "-b:a", "64k"}, folder / name);
}

fs::path MakeWav(const fs::path& folder, const std::string& name, double dSeconds)
{
    return RunFfmpeg({"-f", "lavfi", "-i", QString("sine=frequency=550:sample_rate=22050:duration=%1").arg(Seconds(dSeconds))},
                     {"-c:a", "pcm_s16le"}, folder / name);
}

fs::path MakeJpeg(const fs::path& folder, const std::string& name, int nWidth, int nHeight)
{
    // -frames:v 1 keeps only the first picture of the generated source.
    return RunFfmpeg({"-f", "lavfi", "-i", QString("testsrc2=size=%1x%2:duration=0.04").arg(nWidth).arg(nHeight)},
                     {"-frames:v", "1"}, folder / name);
}

fs::path MakeEmpty(const fs::path& folder, const std::string& name)
{
    // The temporary stream creates the file, or truncates it to zero bytes, and closes it at the
    // end of the statement.
    std::ofstream(folder / name, std::ios::binary);
    return folder / name;
}

fs::path MakeText(const fs::path& folder, const std::string& name)
{
    std::ofstream(folder / name, std::ios::binary) << "These are the notes of a lesson, not a film.\r\n";
    return folder / name;
}

fs::path MakeCut(const fs::path& source, const fs::path& folder, const std::string& name)
{
    std::ifstream in(source, std::ios::binary);
    // Reads the whole source file. A missing or empty source gives an empty path below.
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty())
        return {};
    // Integer halving: a 1001-byte source gives a 500-byte copy.
    std::ofstream(folder / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
    return folder / name;
}

}  // namespace testmedia
