/*
 * Loads libcurl at run time and resolves every function the downloader uses into one static table.
 * It then runs the library's global initialisation and hands the table out through Curl(). The
 * load is attempted once per process, and a failed attempt stays null for every later call.
 */
#include "uikit/download/curllibrary.h"

#include <dlfcn.h>

namespace {

template <typename Fn>
bool Resolve(void* pLibrary, const char* pName, Fn& fn)
{
    // dlsym yields null for a missing symbol, which turns into the false that stops the chain
    // below.
    fn = reinterpret_cast<Fn>(::dlsym(pLibrary, pName));
    return fn != nullptr;
}

const CurlLibrary* Load()
{
    // The system's copy, by its versioned name; never one found beside the program.
    void* pLibrary = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!pLibrary)
        return nullptr;
    static CurlLibrary curl;
    decltype(&::curl_global_init) globalInit = nullptr;
    // The && chain stops at the first missing symbol. The table is returned only when every entry
    // resolves and curl_global_init returns CURLE_OK.
    const bool bResolved = Resolve(pLibrary, "curl_global_init", globalInit) &&
                           Resolve(pLibrary, "curl_easy_init", curl.easy_init) &&
                           Resolve(pLibrary, "curl_easy_cleanup", curl.easy_cleanup) &&
                           Resolve(pLibrary, "curl_easy_setopt", curl.easy_setopt) &&
                           Resolve(pLibrary, "curl_easy_perform", curl.easy_perform) &&
                           Resolve(pLibrary, "curl_easy_getinfo", curl.easy_getinfo) &&
                           Resolve(pLibrary, "curl_easy_strerror", curl.easy_strerror) &&
                           Resolve(pLibrary, "curl_slist_append", curl.slist_append) &&
                           Resolve(pLibrary, "curl_slist_free_all", curl.slist_free_all) &&
                           Resolve(pLibrary, "curl_url", curl.url) &&
                           Resolve(pLibrary, "curl_url_cleanup", curl.url_cleanup) &&
                           Resolve(pLibrary, "curl_url_set", curl.url_set) &&
                           Resolve(pLibrary, "curl_url_get", curl.url_get) &&
                           Resolve(pLibrary, "curl_free", curl.free);
    if (!bResolved || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return nullptr;
    return &curl;
}

}  // namespace

const CurlLibrary* Curl()
{
    // A function-local static is initialised once, even with concurrent first callers, so Load
    // runs at most once.
    static const CurlLibrary* const pCurl = Load();
    return pCurl;
}
