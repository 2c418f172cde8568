#pragma once
// Where the MMS saved box fetches a stored picture from and where it keeps it: the server's
// "fileSave/" folder and the working folder's imgtemp.

#include <optional>
#include <string>
#include <string_view>

namespace pellora {

/// The local file name of a server picture name (CP949): the part after its last "/" or "\",
/// as UTF-8. Nothing for a name that would not stay a plain file of imgtemp: an empty base name,
/// "." or "..", or one holding a control byte.
std::optional<std::string> MmsPictureLocalName(std::string_view serverName);

/// The request target of a stored picture: "/fileSave/" and the server name, percent-encoded
/// with its "/" kept.
std::string MmsPictureTarget(std::string_view serverName);

/// The folder of the downloaded pictures: workDir/imgtemp ("." when workDir is empty).
std::string MmsPictureFolder(const std::string& workDir);

/// The full local path of a server picture name in the folder of workDir; empty when the name
/// gives no local name.
std::string MmsPicturePath(const std::string& workDir, std::string_view serverName);

}  // namespace pellora
