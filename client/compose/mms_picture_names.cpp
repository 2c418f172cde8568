/*
 * Hands out one local path for each pair of working folder and server name, remembered across
 * calls. A second server name with the same base name gets a numbered variant, so the two
 * downloads never overwrite each other.
 */
#include "client/compose/mms_picture_names.h"

#include "client/compose/mms_picture_files.h"

namespace pellora {
namespace {

// The base name with " (n)" before its extension (at the end when it has none).
std::string Numbered(const std::string& path, int n) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = path.rfind('.');
    // A dot in a folder part, or a leading dot of the name, is not taken as the extension: the
    // number then goes at the end.
    if (dot == std::string::npos || dot <= nameStart) dot = path.size();
    return path.substr(0, dot) + " (" + std::to_string(n) + ")" + path.substr(dot);
}

}  // namespace

std::string MmsPictureNames::PathFor(const std::string& workDir, std::string_view serverName) {
    // The newline separator keeps the pairs ("a", "bc") and ("ab", "c") under different keys.
    const std::string key = workDir + '\n' + std::string(serverName);
    if (const auto known = m_paths.find(key); known != m_paths.end()) return known->second;
    const std::string plain = MmsPicturePath(workDir, serverName);
    if (plain.empty()) return plain;
    std::string path = plain;
    // For example, if ".../imgtemp/a.jpg" is taken, the next free one of "a (2).jpg", "a (3).jpg"
    // ... is used.
    for (int n = 2; m_taken.count(path) != 0; ++n) path = Numbered(plain, n);
    m_taken.insert(path);
    m_paths.emplace(key, path);
    return path;
}

}  // namespace pellora
