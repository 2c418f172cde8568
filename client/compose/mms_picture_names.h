#pragma once
// The local files of the MMS saved box's downloaded pictures: one file for each server picture
// name.

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace pellora {

/// Gives every server picture name a file of its own in imgtemp, named by its base name
/// (MmsPictureLocalName). A server name whose base name another server name holds already gets
/// that base name with " (2)", " (3)" ... before its extension, so two downloads never share a
/// file; the same server name keeps the path it was given.
class MmsPictureNames {
  public:
    /// The local path of serverName in workDir's imgtemp; empty when the name gives no local
    /// name.
    std::string PathFor(const std::string& workDir, std::string_view serverName);

  private:
    std::map<std::string, std::string, std::less<>> m_paths;  ///< server name -> local path
    std::set<std::string> m_taken;                            ///< local paths given out
};

}  // namespace pellora
