#pragma once
// The words of the reject-list files, and the numbers of the active lists for a send-list build.

#include <cstddef>
#include <string>
#include <vector>

namespace pellora {

/// Longest reject number kept, in bytes (longer words keep their first whole characters).
inline constexpr std::size_t kRejectNumberMax = 31;

/// How reading one reject-list file ended.
enum class RejectFileRead {
    Ok,          ///< every word appended
    CannotOpen,  ///< missing, unreadable or not a regular file; nothing appended
    ReadError    ///< reading stopped part way; the words read before stay appended
};

/// Reads the words of reject-list files.
class RejectNumberReader {
  public:
    /// Appends the words of the file at path (CP949 bytes) to numbers in file order. A word is a
    /// run of bytes between white-space bytes (blank, tab, LF, VT, FF, CR); a leading UTF-8
    /// byte-order mark is skipped. A file that is valid UTF-8 (or starts with the mark) has its
    /// words converted to CP949, any other is taken as CP949. Each word is cut to
    /// kRejectNumberMax bytes of whole characters. The file is read in pieces, so its size is not
    /// limited and no word is held longer than a few times kRejectNumberMax bytes.
    static RejectFileRead ReadWords(const std::string& path, std::vector<std::string>& numbers);
};

/// The numbers of every active list of the table workDir/msg/KESTRIN.ini, by the readers' rule:
/// the lists from slot 50 down to slot 1, each file's words in file order, every occurrence kept
/// (CP949, at most kRejectNumberMax bytes each). A list whose file cannot be opened is skipped
/// without a message; a missing table gives no numbers. This is what the send-list build
/// compares with the recipients when 자체수신거부 is ticked.
std::vector<std::string> LoadRejectNumbers(const std::string& workDir);

}  // namespace pellora
