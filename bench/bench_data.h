#pragma once
// The generated inputs of the benchmark.

#include <string>
#include <vector>

namespace pellora::bench {

/// The phone of generated row i (some numbers repeat, so that dedupe has work).
std::string Phone(int i);

/// Writes rows lines "name,phone,memo" (CP949) to path.
void WriteTextFile(const std::string& path, int rows);

/// Writes a workbook of one sheet with rows rows of name, phone and memo to path.
bool WriteWorkbook(const std::string& path, int rows);

/// Writes a reject list of count numbers (about half of them in the generated rows) and the
/// table workDir/msg/KESTRIN.ini naming it as active.
void WriteRejectList(const std::string& workDir, int count);

/// Writes lines to path, one per line.
void WriteLines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace pellora::bench
