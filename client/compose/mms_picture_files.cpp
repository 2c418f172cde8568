/*
 * Turns a stored picture's server name into its request target and its local file in imgtemp. Only
 * the base name after the last separator is kept: "a\b.jpg" becomes "b.jpg". A name that would not
 * be a plain file in that folder gives no local path, and MmsPicturePath then answers empty.
 */
#include "client/compose/mms_picture_files.h"

#include "platform/cp949.h"
#include "platform/http_get.h"

namespace pellora {

std::optional<std::string> MmsPictureLocalName(std::string_view serverName) {
    // Neither "/" nor a backslash is ever the trail byte of a CP949 character.
    const std::size_t cut = serverName.find_last_of("/\\");
    const std::string_view base =
        cut == std::string_view::npos ? serverName : serverName.substr(cut + 1);
    // An empty base, "." or "..", would point at the folder itself or its parent, not at a file.
    if (base.empty() || base == "." || base == "..") return std::nullopt;
    for (const char c : base) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return std::nullopt;
    }
    // The check runs on the CP949 bytes before conversion, so every control byte is refused
    // whatever the conversion makes of it.
    return cp949::ToUtf8(base);
}

std::string MmsPictureTarget(std::string_view serverName) {
    return "/fileSave/" + UrlEncode(std::string(serverName), true);
}

std::string MmsPictureFolder(const std::string& workDir) {
    return (workDir.empty() ? std::string(".") : workDir) + "/imgtemp";
}

std::string MmsPicturePath(const std::string& workDir, std::string_view serverName) {
    const std::optional<std::string> name = MmsPictureLocalName(serverName);
    return name ? MmsPictureFolder(workDir) + "/" + *name : std::string();
}

}  // namespace pellora
