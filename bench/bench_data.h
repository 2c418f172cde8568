#pragma once
// The generated inputs of the benchmark: shuffled recipients as users have them.

#include <string>
#include <vector>

namespace pellora::bench {

/// One recipient row (UTF-8 texts).
struct Recipient {
    std::string name;   ///< a Korean name
    std::string phone;  ///< a mobile number, with or without dashes, now and then malformed
    std::string memo;   ///< a district and a grade
};

/// rows recipients in shuffled order: about 3% repeat an earlier number byte for byte, about
/// 0.5% have a malformed number, the rest are distinct.
std::vector<Recipient> MakeRecipients(int rows);

/// Writes the recipients as lines "name,phone,memo" (CP949, CR LF) to path.
void WriteTextFile(const std::string& path, const std::vector<Recipient>& recipients);

/// Writes a one-sheet workbook of the recipients (name, phone, memo) to path, in the usual
/// shared-string form; false when it cannot be written.
bool WriteWorkbook(const std::string& path, const std::vector<Recipient>& recipients);

/// Writes the first rows recipients as an .xls by python3-xlwt (with the Python the tests run);
/// false when that fails.
bool WriteXls(const std::string& path, const std::vector<Recipient>& recipients, int rows);

/// Writes a reject list of count numbers, the numbers of about one recipient in twenty (at most
/// half the list) and others, and the table workDir/msg/KESTRIN.ini naming it as active.
void WriteRejectList(const std::string& workDir, const std::vector<Recipient>& recipients,
                     int count);

}  // namespace pellora::bench
