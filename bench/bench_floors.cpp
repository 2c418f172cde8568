/*
 * Floor versions of the benchmark stages, each doing a stage's core work on the same data by the
 * plainest means, as divisors for the stage timings. The text floor splits a whole file in memory.
 * The two .xlsx floors drive liborcus into a value-only factory or into a full document.
 * BuildFloor dedupes, merges against the rejects and writes each message and preview row into one
 * caller-owned buffer. NumberKey gives the 64-bit key that SortUnique and BuildFloor sort on.
 */
#include "bench_floors.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>
#include <orcus/spreadsheet/sheet.hpp>

#include "orcus_cell_factory.h"

namespace pellora::bench {

long ReadAndSplitText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::size_t lineEnd = end;
        if (lineEnd > pos && text[lineEnd - 1] == '\r') --lineEnd;
        std::size_t start = pos;
        // Empty fields are not counted and a trailing CR is dropped, so "a,,b\r\n" counts 2; a
        // last line without a newline still counts.
        for (std::size_t i = pos; i <= lineEnd; ++i) {
            if (i == lineEnd || text[i] == ',') {
                if (i > start) fields.emplace_back(text.data() + start, i - start);
                start = i + 1;
            }
        }
        pos = end + 1;
    }
    return static_cast<long>(fields.size());
}

long OrcusParse(const std::string& path) {
    try {
        OrcusCellFactory factory;
        orcus::orcus_xlsx loader(&factory);
        loader.read_file(path);
        return factory.CellCount();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "liborcus' parse: %s\n", e.what());
        return -1;
    }
}

long OrcusDocumentLoad(const std::string& path) {
    try {
        orcus::spreadsheet::document document({1'048'576, 16'384});
        orcus::spreadsheet::import_factory factory(document);
        orcus::orcus_xlsx loader(&factory);
        loader.read_file(path);
        const orcus::spreadsheet::sheet* sheet = document.get_sheet(0);
        if (sheet == nullptr) return -1;
        // Counts the whole rectangle of the data range, blanks inside it included: rows 0..99,999
        // over columns 0..2 give 300,000.
        const auto range = sheet->get_data_range();
        return static_cast<long>(range.last.row - range.first.row + 1) *
               (range.last.column - range.first.column + 1);
    } catch (const std::exception&) {
        return -1;
    }
}

std::uint64_t NumberKey(std::string_view number) {
    std::uint64_t digits = 0;
    for (const char c : number) {
        if (c >= '0' && c <= '9') digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // For example, "010-1234-5678" keeps digits 1,012,345,678 (the leading zero drops out) and
    // length 13 in the top byte. Its key therefore differs from that of "01012345678", whose
    // length is 11.
    return (static_cast<std::uint64_t>(number.size()) << 56) | (digits & ((1ull << 56) - 1));
}

std::size_t SortUnique(std::vector<std::uint64_t>& keys) {
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys.size();
}

std::size_t BuildFloor(const std::vector<BuildRow>& rows, std::vector<std::uint64_t> rejectKeys,
                       std::string_view body, std::string_view callback, std::string& out) {
    struct Entry {
        std::uint64_t key;
        std::uint32_t position;
    };
    std::vector<Entry> order(rows.size());
    for (std::uint32_t i = 0; i < rows.size(); ++i) order[i] = {rows[i].key, i};
    // Ties go by position, so std::unique, which keeps the first of each run, keeps each number's
    // earliest row.
    std::sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
        return a.key != b.key ? a.key < b.key : a.position < b.position;
    });
    order.erase(std::unique(order.begin(), order.end(),
                            [](const Entry& a, const Entry& b) { return a.key == b.key; }),
                order.end());
    std::sort(rejectKeys.begin(), rejectKeys.end());
    std::vector<std::uint32_t> survivors;
    survivors.reserve(order.size());
    auto reject = rejectKeys.begin();
    for (const Entry& e : order) {
        while (reject != rejectKeys.end() && *reject < e.key) ++reject;
        if (reject == rejectKeys.end() || *reject != e.key) survivors.push_back(e.position);
    }
    std::sort(survivors.begin(), survivors.end());
    static constexpr std::string_view kTime = "2024-05-01 09:00:00";
    // Sizes the buffer once up front; each message's text counts twice since the preview repeats
    // it.
    std::size_t bound = out.size();
    for (const std::uint32_t position : survivors) {
        const BuildRow& row = rows[position];
        bound += 2 * (body.size() + row.col1.size() + row.col3.size()) + row.phone.size() +
                 callback.size() + kTime.size();
    }
    out.reserve(bound);
    for (const std::uint32_t position : survivors) {
        const BuildRow& row = rows[position];
        const std::size_t messageStart = out.size();
        for (std::size_t i = 0; i < body.size();) {
            // Near the end of body the compare sees fewer than five characters and cannot match,
            // so a cut-off tag is copied as plain text.
            if (body.compare(i, 5, "<@1@>") == 0) {
                out += row.col1;
                i += 5;
            } else if (body.compare(i, 5, "<@2@>") == 0) {
                out += row.col3;
                i += 5;
            } else {
                out += body[i++];
            }
        }
        const std::size_t messageLength = out.size() - messageStart;
        out += row.phone;
        out += callback;
        out.append(out, messageStart, messageLength);  // the preview text
        out += kTime;
    }
    return survivors.size();
}

}  // namespace pellora::bench
