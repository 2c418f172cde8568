#pragma once
// INI files with the semantics of the classic profile functions (Env.cfg, update.ini, KESTRIN.ini).

#include <fcntl.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/own_folder.h"

namespace pellora {

/// One key and its value.
using ProfileEntry = std::pair<std::string, std::string>;

/// Reads and writes one INI file key by key. Section and key names compare case-insensitively;
/// values and names are CP949 bytes; lines end with CR LF.
class Profile {
  public:
    /// A profile stored at path (the file need not exist).
    explicit Profile(std::string path);
    /// A profile stored as the file name of folder, which must outlive it.
    Profile(const OwnFolder& folder, std::string name);

    /// The value of section/key with surrounding blanks and one pair of enclosing quotes removed,
    /// cut to maxLength - 1 bytes (whole characters); defaultValue when the file, section or key
    /// is missing. maxLength 0 means no cut.
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue, std::size_t maxLength = 0) const;

    /// The value parsed as a decimal integer (leading digits), defaultValue when missing.
    int GetInt(const std::string& section, const std::string& key, int defaultValue) const;

    /// Sets section/key in place, keeping every other line; appends a missing section or key;
    /// creates the file (not its folder). The rewrite is atomic. False when it cannot be written,
    /// and when a link, a pipe or anything but a plain file stands at the name: that is neither
    /// written through nor replaced.
    bool WriteString(const std::string& section, const std::string& key, const std::string& value);

    /// WriteString of every entry of section, in order, as one save: the file holds all the new
    /// values or none of them. False, with nothing written, when any entry is refused.
    bool WriteStrings(const std::string& section, const std::vector<ProfileEntry>& entries);

    /// Removes the temporary files that saves of processes no longer running left beside the
    /// file (name.<pid>.<n>.tmp). The number removed.
    int RemoveLeftovers() const;

    /// The file's path.
    const std::string& path() const { return m_path; }

  private:
    std::string m_path;
    int m_dirFd = AT_FDCWD;  ///< AT_FDCWD: m_name is a path; -1: a folder that is not open
    std::string m_name;
};

}  // namespace pellora
