#pragma once
// The hand-over text m_strNumbers into the grid: the address book's entries and the typed
// numbers of the number-entry pop-up.

#include <string>
#include <string_view>
#include <vector>

#include "client/recipients/import_target.h"
#include "client/recipients/text_line_reader.h"

namespace pellora {

/// Reads the two forms of the hand-over text and fills the grid from them.
class NumberHandover {
  public:
    /// Ends a record of the address-book form.
    static constexpr char kRecordSeparator = '\x02';
    /// Separates the fields of a record.
    static constexpr char kFieldSeparator = '\x04';

    /// The records of the address-book form: the text split at runs of 0x02, empty records
    /// skipped, each cut to CTextLineItem::kMaxBytes. NUL bytes are dropped, so nothing after
    /// one is lost.
    static std::vector<CTextLineItem> SplitRecords(std::string_view text);

    /// The first two non-empty fields of a record split at runs of 0x04 (fields[0] name,
    /// fields[1] phone, or the phone alone when the name is empty); the count placed (0 to 2).
    static int SplitFields(std::string_view record, std::string_view fields[2]);

    /// The lines of the line form: the text split at every run of CR and LF bytes; lines are
    /// not trimmed.
    static std::vector<std::string_view> SplitLines(std::string_view text);

    /// ImportAddressBookData: the address book's entries as rows of name and phone number.
    static void ImportAddressBook(ImportTarget& target, std::string_view text);

    /// The typed numbers (직접입력 after 입력): one row per line; false after its box when the
    /// text is empty.
    static bool ImportTypedNumbers(ImportTarget& target, std::string_view text);
};

}  // namespace pellora
