/*
 * Cuts the texts of group and entry records to their field widths, keeping whole CP949 characters,
 * as each record is built.
 */
#include "client/addressbook/addr_records.h"

#include "platform/cp949.h"

namespace pellora {

// The width counts an ending zero byte, so at most width - 1 bytes remain, and text after an
// embedded zero byte is dropped first. For example, width 16 keeps 15 bytes. Width 0 returns empty
// so that width - 1 cannot wrap around.
std::string CutField(std::string_view text, std::size_t width) {
    if (width == 0) return {};
    const std::size_t zero = text.find('\0');
    if (zero != std::string_view::npos) text = text.substr(0, zero);
    return std::string(cp949::CutBytes(text, width - 1));
}

AddrGroupRecord AddrGroupRecord::Make(std::string_view idx, std::string_view grpname) {
    return {CutField(idx, addr_width::kIdx), CutField(grpname, addr_width::kGroupName)};
}

AddrEntryRecord AddrEntryRecord::Make(std::string_view idx, std::string_view groupname,
                                      std::string_view credate, std::string_view hpno,
                                      std::string_view name, std::string_view etc) {
    AddrEntryRecord r;
    // Each field has its own width: idx keeps at most 15 bytes, etc at most 255.
    r.idx = CutField(idx, addr_width::kIdx);
    r.groupname = CutField(groupname, addr_width::kGroupName);
    r.credate = CutField(credate, addr_width::kCreDate);
    r.hpno = CutField(hpno, addr_width::kHpNo);
    r.name = CutField(name, addr_width::kName);
    r.etc = CutField(etc, addr_width::kEtc);
    return r;
}

}  // namespace pellora
