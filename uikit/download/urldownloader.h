#pragma once

#include <string>
#include <string_view>

class CBSCallback;

enum class DownloadResult {
    Ok,
    InvalidUrl,      // not an http or https address, or a redirect to another scheme
    Cancelled,       // the cancel event stopped it
    HttpError,       // the server answered with an error status
    RedirectLoop,    // too many redirects
    NetworkError,    // no connection, connection dropped, timeout
    Truncated,       // the body ended before the announced length
    TooLarge,        // more bytes than announced, or more than 32-bit progress can count
    WriteError,      // the local file could not be written or put in place
    UnpackError,     // the package arrived but could not be opened as a ZIP archive
};

struct DownloadOutcome {
    DownloadResult result = DownloadResult::NetworkError;
    long nHttpStatus = 0;     // last status line seen, 0 when none
    unsigned long long nBytes = 0;
    std::string strError;     // ASCII text for logs

    [[nodiscard]] bool Succeeded() const { return result == DownloadResult::Ok; }
};

// One HTTP(S) transfer through libcurl, reporting to a CBSCallback on the calling thread.
class CUrlDownloader {
public:
    // True for an absolute http or https address with a host. The URL is GBK; its
    // non-ASCII bytes are sent percent-encoded as UTF-8.
    [[nodiscard]] static bool IsValidUrl(std::string_view strUrl);

    // Fetches strUrl into strTargetFile (GBK path). The body goes to a temporary
    // file beside the target and is renamed over it only when complete, so a failed
    // or cancelled download never leaves a partial file under the target's name.
    [[nodiscard]] static DownloadOutcome DownloadToFile(std::string_view strUrl, const std::string& strTargetFile,
                                                        CBSCallback& callback);
};
