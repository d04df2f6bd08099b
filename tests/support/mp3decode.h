#pragma once

// An MP3 file read back with a standard decoder, as a player would read it. The tests
// that use it link libmpg123.

#include <mpg123.h>

#include <cmath>
#include <filesystem>
#include <vector>

struct DecodedMp3 {
    long nRate = 0;
    int nChannels = 0;
    mpg123_frameinfo2 info{};  // of the last frame
    std::vector<short> samples;  // 16-bit, channels interleaved

    double Seconds() const { return nRate ? double(samples.size()) / nChannels / nRate : 0; }
    double Rms() const
    {
        double sum = 0;
        for (short s : samples)
            sum += double(s) * s;
        return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
    }
};

// False when the file does not open, does not decode to 16-bit samples, stops with an
// error or holds no sound at all.
inline bool DecodeMp3(const std::filesystem::path& path, DecodedMp3& out)
{
    mpg123_handle* mh = mpg123_new(nullptr, nullptr);
    if (!mh)
        return false;
    if (mpg123_open(mh, path.c_str()) != MPG123_OK) {
        mpg123_delete(mh);
        return false;
    }
    int nEncoding = 0;
    bool bOk = mpg123_getformat(mh, &out.nRate, &out.nChannels, &nEncoding) == MPG123_OK &&
               nEncoding == MPG123_ENC_SIGNED_16;
    std::vector<unsigned char> buffer(16384);
    for (;;) {
        std::size_t nDone = 0;
        const int nResult = mpg123_read(mh, buffer.data(), buffer.size(), &nDone);
        const auto* p = reinterpret_cast<const short*>(buffer.data());
        out.samples.insert(out.samples.end(), p, p + nDone / 2);
        if (nResult == MPG123_DONE)
            break;
        if (nResult != MPG123_OK && nResult != MPG123_NEW_FORMAT) {
            bOk = false;
            break;
        }
    }
    bOk = bOk && mpg123_info2(mh, &out.info) == MPG123_OK;
    mpg123_close(mh);
    mpg123_delete(mh);
    return bOk && !out.samples.empty();
}
