#include "client/compose/mms_picture_download.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "client/compose/mms_picture_files.h"
#include "client/compose/picture_limits.h"
#include "platform/http_client.h"

namespace pellora {
namespace {

// The picture downloads name themselves to the server as the web client does.
constexpr const char* kMmsPictureAgent = "Web";

}  // namespace

long long DownloadMmsPicture(HttpClient& http, const std::string& host, int port,
                             std::string_view serverName, const std::string& path) {
    const std::string part = path + ".download";
    // The bytes go only into a file made here: whatever stands at the name (a leftover, a link)
    // is removed, not followed, and a file that appears there again is not written into. A file
    // that cannot be created gets nothing: the download counts as done, with no bytes.
    ::unlink(part.c_str());
    const int fd =
        ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return 0;

    // A picture never loads past the size limit: the download's own bound drops a longer answer.
    DownloadRequest request;
    request.host = host;
    request.port = port;
    request.target = MmsPictureTarget(serverName);
    request.fd = fd;
    request.maxBytes = kMaxPictureBytes;
    request.userAgent = kMmsPictureAgent;
    const DownloadResult result = http.Download(request);
    const bool closed = ::close(fd) == 0;
    if (!result.ok || !closed) {
        ::unlink(part.c_str());
        return result.status == 0 && !result.ok ? kDownloadNotStarted : 0;
    }
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        ::unlink(part.c_str());
        return 0;
    }
    return static_cast<long long>(result.received);
}

bool DownloadMmsPictures(const std::vector<CMsgBoxItem>& items, const std::string& workDir,
                         MmsPictureNames& names, const MmsPictureDownloader& download) {
    std::error_code ec;
    std::filesystem::create_directories(MmsPictureFolder(workDir), ec);
    for (const CMsgBoxItem& item : items) {
        for (const std::string* name : {&item.m_szImg1, &item.m_szImg2, &item.m_szImg3}) {
            if (name->empty()) continue;
            const std::string path = names.PathFor(workDir, *name);
            if (path.empty()) continue;
            if (download(*name, path) == kDownloadNotStarted) return false;
        }
    }
    return true;
}

}  // namespace pellora
