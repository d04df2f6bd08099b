/*
 * Fetches one http or https address into a local file through libcurl. DownloadToFile checks the
 * address, opens a PartFile beside the target, and runs one transfer. That transfer's header, body
 * and progress callbacks share a Transfer record. A callback that refuses sets a flag there and
 * returns a value that makes libcurl stop. Afterwards the flags are read first, then the libcurl
 * code, then the status and length, to build a DownloadOutcome; only a complete, confirmed body is
 * renamed over the target.
 */
#include "uikit/download/urldownloader.h"

#include "platform/fileio.h"
#include "platform/gbk.h"
#include "uikit/download/bscallback.h"
#include "uikit/download/curllibrary.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <unistd.h>

namespace {

// GBK address to the ASCII form libcurl takes: UTF-8 with its non-ASCII bytes
// percent-encoded. Control characters and blanks make the address invalid.
bool ToWireUrl(std::string_view strUrl, std::string& wire)
{
    // Each byte of 0x80 or above becomes three characters: 0xE4, for example, gives '%', hex[0xE]
    // = 'E' and hex[4] = '4', so "%E4".
    static const char hex[] = "0123456789ABCDEF";
    wire.clear();
    for (unsigned char c : GbkToUtf8(strUrl)) {
        // Bytes up to 0x20, space included, and 0x7F fail the whole address instead of being
        // encoded.
        if (c <= 0x20 || c == 0x7F)
            return false;
        if (c < 0x80) {
            wire += static_cast<char>(c);
        } else {
            wire += '%';
            wire += hex[c >> 4];
            wire += hex[c & 0xF];
        }
    }
    return !wire.empty();
}

bool IsHttpScheme(const char* scheme)
{
    return scheme && (strcasecmp(scheme, "http") == 0 || strcasecmp(scheme, "https") == 0);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

// Deleters that let unique_ptr return the easy handle and the header list to libcurl on every
// return path of DownloadToFile.
struct CurlDeleter {
    void operator()(CURL* curl) const { Curl()->easy_cleanup(curl); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { Curl()->slist_free_all(list); }
};

// State shared with libcurl's callbacks during one transfer.
struct Transfer {
    CBSCallback* pCallback = nullptr;
    std::FILE* pFile = nullptr;
    long long nAnnounced = -1;  // Content-Length of the current response, -1 when none
    long nStatus = 0;
    unsigned long long nReceived = 0;
    unsigned long long nReported = 0;
    bool bStarted = false;
    bool bCancelled = false;
    bool bTooLarge = false;
    bool bWriteFailed = false;

    DWORD AnnouncedMax() const
    {
        return nAnnounced > 0 ? static_cast<DWORD>(nAnnounced) : 0;
    }
    // Marks the current count as reported, so OnTransferInfo reports again only after new bytes
    // arrive. A false answer from OnProgress records a cancel and returns false; each caller then
    // stops the transfer or fails the download.
    bool Report(DWORD status)
    {
        nReported = nReceived;
        // The closing report carries the full size, so that the dialog sees
        // progress equal to the maximum even when no length was announced.
        const DWORD max = status == BINDSTATUS_ENDDOWNLOADDATA ? static_cast<DWORD>(nReceived) : AnnouncedMax();
        if (!pCallback->OnProgress(static_cast<DWORD>(nReceived), max, status)) {
            bCancelled = true;
            return false;
        }
        return true;
    }
};

// Called once per header line, CR LF included; returning 0 instead of the line's length makes
// libcurl abort the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user)
{
    auto& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string_view line(data, n);
    if (StartsWithNoCase(line, "HTTP/")) {
        // A new response (after a redirect or an interim answer) starts afresh.
        t.nAnnounced = -1;
        const auto space = line.find(' ');
        // For "HTTP/1.1 302 Found" the first space is at 8 and strtol reads "302 Found" as 302; a
        // status line without a space gives 0.
        t.nStatus = space == std::string_view::npos ? 0 : std::strtol(line.data() + space + 1, nullptr, 10);
        if (t.nStatus >= 300 && t.nStatus < 400 && !t.Report(BINDSTATUS_REDIRECTING))
            return 0;
    } else if (StartsWithNoCase(line, "Content-Length:")) {
        // The text after "Content-Length:" keeps its blank and line end, e.g. " 1234\r\n"; strtoll
        // skips the blank and stops at the CR, giving 1234.
        std::string value(line.substr(15));
        char* end = nullptr;
        errno = 0;
        const long long length = std::strtoll(value.c_str(), &end, 10);
        if (errno == 0 && end != value.c_str() && length >= 0)
            t.nAnnounced = length;
    }
    return n;
}

size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    auto& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (!t.bStarted) {
        t.bStarted = true;
        // On the first chunk, a length above the DWORD maximum (4294967295) is refused before
        // anything is written, since progress counts are 32-bit.
        if (t.nAnnounced > std::numeric_limits<DWORD>::max()) {
            t.bTooLarge = true;
            return 0;
        }
        if (!t.Report(BINDSTATUS_BEGINDOWNLOADDATA))
            return 0;
    }
    // With a length announced the body may reach exactly that many bytes; without one, up to the
    // DWORD maximum. E.g. announced 1000 with 900 received: a 200-byte chunk gives 1100 > 1000 and
    // stops as too large.
    const unsigned long long limit =
        t.nAnnounced >= 0 ? static_cast<unsigned long long>(t.nAnnounced) : std::numeric_limits<DWORD>::max();
    if (t.nReceived + n > limit) {
        t.bTooLarge = true;
        return 0;
    }
    if (std::fwrite(data, 1, n, t.pFile) != n) {
        t.bWriteFailed = true;
        return 0;
    }
    t.nReceived += n;
    return n;
}

// Called repeatedly by libcurl, also while no data moves. Bytes new since the last report are
// reported; otherwise PollCancel is asked, and a false answer cancels. A nonzero return makes
// libcurl abort.
int OnTransferInfo(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto& t = *static_cast<Transfer*>(user);
    if (t.nReceived != t.nReported)
        return t.Report(BINDSTATUS_DOWNLOADINGDATA) ? 0 : 1;
    if (!t.pCallback->PollCancel()) {
        t.bCancelled = true;
        return 1;
    }
    return 0;
}

// A temporary file beside the target, removed unless released by a rename.
class PartFile {
public:
    // Creates missing folders with errors ignored, since mkstemp then fails, and a uniquely named
    // dot-file in the target's own folder, so the later rename stays within one file system. On
    // failure File() returns null.
    explicit PartFile(const std::filesystem::path& target)
    {
        std::error_code ec;
        std::filesystem::create_directories(target.parent_path(), ec);
        std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".part-XXXXXX")).string();
        const int fd = mkstemp(pattern.data());
        if (fd < 0)
            return;
        m_path = pattern;
        m_pFile = fdopen(fd, "wb");
        if (!m_pFile)
            ::close(fd);
    }
    ~PartFile()
    {
        Close();
        if (!m_path.empty()) {
            std::error_code ec;
            std::filesystem::remove(m_path, ec);
        }
    }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    std::FILE* File() const { return m_pFile; }
    // Flushes and syncs to disk before closing, and closes even when those fail; true only if
    // every step succeeded, and a second call returns true.
    bool Close()
    {
        if (!m_pFile)
            return true;
        bool ok = std::fflush(m_pFile) == 0 && fsync(fileno(m_pFile)) == 0;
        ok = std::fclose(m_pFile) == 0 && ok;
        m_pFile = nullptr;
        return ok;
    }
    // Clearing the path on success keeps the destructor from removing the file now under the
    // target's name.
    bool RenameTo(const std::filesystem::path& target)
    {
        std::error_code ec;
        std::filesystem::rename(m_path, target, ec);
        if (ec)
            return false;
        m_path.clear();
        return true;
    }

private:
    std::filesystem::path m_path;
    std::FILE* m_pFile = nullptr;
};

DownloadOutcome Fail(DownloadResult result, std::string strError, long nStatus = 0)
{
    DownloadOutcome outcome;
    outcome.result = result;
    outcome.strError = std::move(strError);
    outcome.nHttpStatus = nStatus;
    return outcome;
}

}  // namespace

// Parses the wire form with libcurl's URL API and accepts only an http or https scheme, in any
// letter case, with a non-empty host; without libcurl every address counts as invalid.
bool CUrlDownloader::IsValidUrl(std::string_view strUrl)
{
    std::string wire;
    if (!ToWireUrl(strUrl, wire))
        return false;
    const CurlLibrary* pCurl = Curl();
    if (!pCurl)
        return false;
    CURLU* url = pCurl->url();
    if (!url)
        return false;
    bool valid = false;
    if (pCurl->url_set(url, CURLUPART_URL, wire.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (pCurl->url_get(url, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            pCurl->url_get(url, CURLUPART_HOST, &host, 0) == CURLUE_OK)
            valid = IsHttpScheme(scheme) && host && *host;
        pCurl->free(scheme);
        pCurl->free(host);
    }
    pCurl->url_cleanup(url);
    return valid;
}

DownloadOutcome CUrlDownloader::DownloadToFile(std::string_view strUrl, const std::string& strTargetFile,
                                               CBSCallback& callback)
{
    std::string wire;
    // IsValidUrl builds the wire form only for itself, so it is built again here for libcurl.
    if (!IsValidUrl(strUrl) || !ToWireUrl(strUrl, wire))
        return Fail(DownloadResult::InvalidUrl, "not an http or https address");
    if (!callback.OnProgress(0, 0, BINDSTATUS_FINDINGRESOURCE))
        return Fail(DownloadResult::Cancelled, "cancelled");

    const std::filesystem::path target = ToDiskPath(strTargetFile);
    PartFile part(target);
    if (!part.File())
        return Fail(DownloadResult::WriteError, "cannot create a temporary file beside the target");

    const CurlLibrary* pCurl = Curl();
    if (!pCurl)
        return Fail(DownloadResult::NetworkError, "cannot load libcurl");
    std::unique_ptr<CURL, CurlDeleter> curl(pCurl->easy_init());
    // Asks the server to close after the body, so that reading to the end of the connection ends
    // with this response.
    std::unique_ptr<curl_slist, SlistDeleter> headers(pCurl->slist_append(nullptr, "Connection: close"));
    if (!curl || !headers)
        return Fail(DownloadResult::NetworkError, "cannot start a transfer");

    Transfer t;
    t.pCallback = &callback;
    t.pFile = part.File();
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* h = curl.get();
    pCurl->easy_setopt(h, CURLOPT_URL, wire.c_str());
    // Redirects are limited to http and https as well; a redirect to another scheme ends as
    // CURLE_UNSUPPORTED_PROTOCOL and is reported as InvalidUrl.
    pCurl->easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    pCurl->easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    pCurl->easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    pCurl->easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
    pCurl->easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    pCurl->easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    pCurl->easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 30L);
    pCurl->easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    pCurl->easy_setopt(h, CURLOPT_LOW_SPEED_TIME, 60L);
    pCurl->easy_setopt(h, CURLOPT_USERAGENT, "Korvane");
    pCurl->easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    // The body is read to the end of the connection and measured against the
    // announced length here, so that a response longer than announced is refused
    // instead of being cut silently at the announced length.
    pCurl->easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    pCurl->easy_setopt(h, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    pCurl->easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    pCurl->easy_setopt(h, CURLOPT_HEADERFUNCTION, &OnHeader);
    pCurl->easy_setopt(h, CURLOPT_HEADERDATA, &t);
    pCurl->easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnBody);
    pCurl->easy_setopt(h, CURLOPT_WRITEDATA, &t);
    pCurl->easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    pCurl->easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnTransferInfo);
    pCurl->easy_setopt(h, CURLOPT_XFERINFODATA, &t);

    const CURLcode code = pCurl->easy_perform(h);
    long status = 0;
    // When libcurl reports no response code, the last status OnHeader parsed is used instead.
    pCurl->easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    if (status == 0)
        status = t.nStatus;

    // The callback flags come before the libcurl code because a stop by a callback returns a
    // generic libcurl error, which the default case would report as a network error.
    if (t.bCancelled)
        return Fail(DownloadResult::Cancelled, "cancelled", status);
    if (t.bTooLarge)
        return Fail(DownloadResult::TooLarge, "response larger than announced", status);
    if (t.bWriteFailed)
        return Fail(DownloadResult::WriteError, "cannot write the temporary file", status);
    switch (code) {
    case CURLE_OK:
        break;
    case CURLE_HTTP_RETURNED_ERROR:
        return Fail(DownloadResult::HttpError, errorText, status);
    case CURLE_TOO_MANY_REDIRECTS:
        return Fail(DownloadResult::RedirectLoop, errorText, status);
    case CURLE_UNSUPPORTED_PROTOCOL:
        return Fail(DownloadResult::InvalidUrl, errorText, status);
    default:
        return Fail(DownloadResult::NetworkError, *errorText ? errorText : pCurl->easy_strerror(code), status);
    }
    // A success code still needs a 2xx status: FAILONERROR only catches 400 and above, so a 3xx
    // answer that was not followed, for example, ends here.
    if (status < 200 || status >= 300)
        return Fail(DownloadResult::HttpError, "unexpected status", status);
    // Only an announced length can detect a short body: announced 1000 with 600 received gives
    // Truncated, while without a length any received size is accepted.
    if (t.nAnnounced >= 0 && t.nReceived < static_cast<unsigned long long>(t.nAnnounced))
        return Fail(DownloadResult::Truncated, "connection closed before the announced length", status);

    // The last report may still be cancelled; only then is the file put in place.
    if (!t.Report(BINDSTATUS_ENDDOWNLOADDATA))
        return Fail(DownloadResult::Cancelled, "cancelled", status);
    // Close flushes and syncs before the rename, so the target never appears with data still
    // unwritten.
    if (!part.Close() || !part.RenameTo(target))
        return Fail(DownloadResult::WriteError, "cannot put the downloaded file in place", status);

    DownloadOutcome outcome;
    outcome.result = DownloadResult::Ok;
    outcome.nHttpStatus = status;
    outcome.nBytes = t.nReceived;
    return outcome;
}
