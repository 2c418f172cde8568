#pragma once
// The address book's records: groups, entries and the rows of the entry list. Texts are CP949
// bytes, each cut (whole characters) to its field's width less one byte when stored.

#include <cstddef>
#include <string>
#include <string_view>

namespace pellora {

/// Field widths in bytes, the ending zero byte included.
namespace addr_width {
inline constexpr std::size_t kIdx = 16;
inline constexpr std::size_t kGroupName = 32;
inline constexpr std::size_t kCreDate = 32;
inline constexpr std::size_t kHpNo = 32;
inline constexpr std::size_t kName = 32;
inline constexpr std::size_t kEtc = 256;
inline constexpr std::size_t kNo = 48;
}  // namespace addr_width

/// The text as a field of the given width holds it: at most width - 1 bytes, whole characters.
std::string CutField(std::string_view text, std::size_t width);

/// One group.
struct AddrGroupRecord {
    std::string idx;      ///< the server's key; empty for a group added in this opening
    std::string grpname;  ///< the group's name

    /// A record with the fields cut to their widths.
    static AddrGroupRecord Make(std::string_view idx, std::string_view grpname);
};

/// One entry.
struct AddrEntryRecord {
    std::string idx;        ///< the server's key; empty for an entry added in this opening
    std::string groupname;  ///< the group the entry belongs to
    std::string credate;    ///< registration date as the server writes it
    std::string hpno;       ///< phone number
    std::string name;
    std::string etc;  ///< memo

    /// A record with the fields cut to their widths.
    static AddrEntryRecord Make(std::string_view idx, std::string_view groupname,
                                std::string_view credate, std::string_view hpno,
                                std::string_view name, std::string_view etc);
};

/// One row of the entry list.
struct AddrListRow {
    std::string no;  ///< the row's number as decimal text
    std::string credate;
    std::string hpno;
    std::string name;
    std::string memo;
    bool ticked = false;
};

}  // namespace pellora
