// An MP3 encoder library with LAME's entry points whose encoding fails, for tests that
// place it as "DLL/libmp3lame.so.0" in an application folder, where the program looks
// for its encoder first. KORV_TEST_LAME_FAILS names the step that fails:
//   "init"    the stream's settings are refused (lame_init_params)
//   "encode"  the first block of samples (lame_encode_buffer*)
//   "flush"   the last frames (lame_encode_flush)
// Every other step answers as the real library does when all is well, and the
// library makes no audio. Its file has a name of its own (no "libmp3lame" soname), so
// that loading it never stands in for the system's copy elsewhere in the process.

#include <lame/lame.h>

#include <cstdlib>
#include <cstring>

namespace {

bool Fails(const char* pszStep)
{
    const char* pszMode = std::getenv("KORV_TEST_LAME_FAILS");
    return pszMode && std::strcmp(pszMode, pszStep) == 0;
}

int g_nStream;

}  // namespace

extern "C" {

__attribute__((visibility("default"))) const char* get_lame_version()
{
    return "failing stand-in";
}

__attribute__((visibility("default"))) lame_global_flags* lame_init()
{
    return reinterpret_cast<lame_global_flags*>(&g_nStream);
}

#define KORV_SETTER(name, type)                                                   \
    __attribute__((visibility("default"))) int name(lame_global_flags*, type)    \
    {                                                                             \
        return 0;                                                                 \
    }

KORV_SETTER(lame_set_in_samplerate, int)
KORV_SETTER(lame_set_num_channels, int)
KORV_SETTER(lame_set_out_samplerate, int)
KORV_SETTER(lame_set_mode, MPEG_mode)
KORV_SETTER(lame_set_brate, int)
KORV_SETTER(lame_set_VBR, vbr_mode)
KORV_SETTER(lame_set_quality, int)
KORV_SETTER(lame_set_error_protection, int)
KORV_SETTER(lame_set_original, int)
KORV_SETTER(lame_set_copyright, int)
KORV_SETTER(lame_set_extension, int)
KORV_SETTER(lame_set_emphasis, int)
KORV_SETTER(lame_set_strict_ISO, int)
KORV_SETTER(lame_set_disable_reservoir, int)
KORV_SETTER(lame_set_bWriteVbrTag, int)

__attribute__((visibility("default"))) int lame_init_params(lame_global_flags*)
{
    return Fails("init") ? -1 : 0;
}

__attribute__((visibility("default"))) int lame_encode_buffer(lame_global_flags*, const short int[],
                                                              const short int[], const int, unsigned char*,
                                                              const int)
{
    // -3: the library's own code for an internal error.
    return Fails("encode") ? -3 : 0;
}

__attribute__((visibility("default"))) int lame_encode_buffer_interleaved(lame_global_flags*, short int[], int,
                                                                          unsigned char*, int)
{
    return Fails("encode") ? -3 : 0;
}

__attribute__((visibility("default"))) int lame_encode_flush(lame_global_flags*, unsigned char*, int)
{
    return Fails("flush") ? -3 : 0;
}

__attribute__((visibility("default"))) size_t lame_get_lametag_frame(const lame_global_flags*, unsigned char*,
                                                                     size_t)
{
    return 0;
}

__attribute__((visibility("default"))) int lame_close(lame_global_flags*)
{
    return 0;
}

}  // extern "C"
