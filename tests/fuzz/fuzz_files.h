#pragma once
// Files the fuzz targets hand to readers that take a path.

#include <string>
#include <string_view>

namespace pellora::fuzz {

/// A folder of this process's own, made on first use and kept for its lifetime (removed when
/// the process ends normally).
const std::string& ScratchFolder();

/// Writes data to the file `name` in the scratch folder (replacing it) and returns its path.
std::string WriteScratchFile(const std::string& name, std::string_view data);

}  // namespace pellora::fuzz
