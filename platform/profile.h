#pragma once
// INI files with the semantics of the classic profile functions (Env.cfg, update.ini, KESTRIN.ini).

#include <cstddef>
#include <string>

namespace pellora {

/// Reads and writes one INI file key by key. Section and key names compare case-insensitively;
/// values and names are CP949 bytes; lines end with CR LF.
class Profile {
  public:
    /// A profile stored at path (the file need not exist).
    explicit Profile(std::string path);

    /// The value of section/key with surrounding blanks and one pair of enclosing quotes removed,
    /// cut to maxLength - 1 bytes (whole characters); defaultValue when the file, section or key
    /// is missing. maxLength 0 means no cut.
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue, std::size_t maxLength = 0) const;

    /// The value parsed as a decimal integer (leading digits), defaultValue when missing.
    int GetInt(const std::string& section, const std::string& key, int defaultValue) const;

    /// Sets section/key in place, keeping every other line; appends a missing section or key;
    /// creates the file (not its folder). The rewrite is atomic. False when it cannot be written.
    bool WriteString(const std::string& section, const std::string& key, const std::string& value);

    /// The file's path.
    const std::string& path() const { return m_path; }

  private:
    std::string m_path;
};

}  // namespace pellora
