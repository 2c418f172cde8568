#pragma once
// The MMS saved box's picture downloads: every stored picture of the listed messages into the
// working folder's imgtemp.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client/compose/mms_picture_names.h"
#include "client/compose/saved_msg_item.h"

namespace pellora {

class HttpClient;

/// What DownloadFile answers when the download cannot be started (no answer from the server).
inline constexpr long long kDownloadNotStarted = -1;

/// DownloadFile: GETs through http the stored picture serverName (see MmsPictureTarget) from
/// host:port into path, written whole: the bytes go to a temporary file beside it that is renamed
/// into place, replacing an earlier file. The bytes written; 0 when nothing was stored (an error
/// status, a cut transfer, an answer over the picture size limit, a file that cannot be written: no
/// file is left behind, and so for a folder of path that is a link or no folder: nothing is
/// written through it); kDownloadNotStarted when no answer came.
long long DownloadMmsPicture(HttpClient& http, const std::string& host, int port,
                             std::string_view serverName, const std::string& path);

/// One download of a picture name into a local path, answering as DownloadMmsPicture.
using MmsPictureDownloader =
    std::function<long long(std::string_view serverName, const std::string& path)>;

/// Downloads the pictures 1 to 3 of every item, in list order, into the imgtemp folder of
/// workDir (created when missing; a link or a file in its place is left alone), each into the file
/// that names gives it; names that give no local file name are passed over. Stops at the first
/// download that cannot be started and answers false; true otherwise.
bool DownloadMmsPictures(const std::vector<CMsgBoxItem>& items, const std::string& workDir,
                         MmsPictureNames& names, const MmsPictureDownloader& download);

}  // namespace pellora
