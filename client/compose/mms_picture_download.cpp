#include "client/compose/mms_picture_download.h"

#include <unistd.h>

#include <filesystem>

#include "client/compose/mms_picture_files.h"
#include "client/compose/picture_limits.h"
#include "platform/http_client.h"
#include "platform/own_folder.h"

namespace pellora {
namespace {

// The picture downloads name themselves to the server as the web client does.
constexpr const char* kMmsPictureAgent = "Web";

}  // namespace

long long DownloadMmsPicture(HttpClient& http, const std::string& host, int port,
                             std::string_view serverName, const std::string& path) {
    // The picture folder is used only as a real folder: every name below is handled relative to
    // it, so a link in its place (or swapped in later) leads nowhere outside.
    const OwnFolder folder(path);
    const std::string name = std::filesystem::path(path).filename().string();
    const std::string part = name + ".download";
    // The bytes go only into a file made here: whatever stands at the name (a leftover, a link)
    // is removed, not followed, and a file that appears there again is not written into. A file
    // that cannot be created gets nothing: the download counts as done, with no bytes.
    folder.Remove(part);
    const int fd = folder.CreateFile(part, 0644);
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
        folder.Remove(part);
        return result.status == 0 && !result.ok ? kDownloadNotStarted : 0;
    }
    if (!folder.Rename(part, name)) {
        folder.Remove(part);
        return 0;
    }
    return static_cast<long long>(result.received);
}

bool DownloadMmsPictures(const std::vector<CMsgBoxItem>& items, const std::string& workDir,
                         MmsPictureNames& names, const MmsPictureDownloader& download) {
    // Made when missing; a link or a file at the name stays as it is, and no picture is saved.
    OwnFolder(workDir.empty() ? std::string(".") : workDir, "imgtemp", true);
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
