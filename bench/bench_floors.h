#pragma once
// The floors of the benchmark's stages: the irreducible part of each stage's work, done on the
// same data by the plainest means.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pellora::bench {

/// Reads the text file whole and splits it into lines and comma-separated fields; the number of
/// fields, or -1 when the file cannot be read.
long ReadAndSplitText(const std::string& path);

/// liborcus' own parse of the .xlsx into a factory that keeps each cell's value and nothing
/// else (no styles, no document); the cells kept, or -1 on failure.
long OrcusParse(const std::string& path);

/// liborcus' own load of the .xlsx into its spreadsheet document; the cells of the first sheet
/// with content (rows times columns of its data range), or -1 on failure.
long OrcusDocumentLoad(const std::string& path);

/// A number as a 64-bit key: its length in the top byte, its digits below (the dashes of a
/// number only count in its length).
std::uint64_t NumberKey(std::string_view number);

/// std::sort and std::unique of keys (changed in place); the number of distinct keys.
std::size_t SortUnique(std::vector<std::uint64_t>& keys);

/// One recipient as the build's floor reads it.
struct BuildRow {
    std::uint64_t key;
    std::string_view phone;
    std::string_view col1;
    std::string_view col3;
};

/// The irreducible part of a build and its preview: one sort of (number, position) keys, the
/// duplicates dropped, one merge pass against the sorted reject keys, the survivors back in
/// position order, and for each survivor its message (the body with <@1@> and <@2@> filled) and
/// its preview row (number, callback, text, time) written once into one buffer. Returns the
/// number of messages; out holds the bytes.
std::size_t BuildFloor(const std::vector<BuildRow>& rows, std::vector<std::uint64_t> rejectKeys,
                       std::string_view body, std::string_view callback, std::string& out);

}  // namespace pellora::bench
