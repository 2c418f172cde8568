/*
 * Reads the reject-list table, an INI section "Reject" with keys Reject_001 to Reject_050, and
 * parses each value into a list. It then sums the whitespace-separated words of every active
 * list's file. Count runs ReadRejectTable and then CountRejectWords on each active list, and
 * passes each unreadable path to its report callback.
 */
#include "client/shell/reject_list_counter.h"

#include <climits>
#include <cstdio>
#include <filesystem>

#include "platform/cp949.h"
#include "platform/own_folder.h"
#include "platform/profile.h"
#include "platform/regular_file.h"

namespace pellora {

std::string RejectSlotKey(int slot) {
    char key[16];
    // The fixed 0 plus two padded digits gives slot 7 the key Reject_007 and slot 50 the key
    // Reject_050.
    std::snprintf(key, sizeof key, "Reject_0%02d", slot);
    return key;
}

std::string RejectTablePath(const std::string& workDir) { return workDir + "/msg/KESTRIN.ini"; }

std::optional<RejectList> ParseRejectValue(int slot, const std::string& value) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // The <= keeps the field after the last comma, and empty runs are skipped, so "TRUE,,a,b"
    // yields the three fields TRUE, a and b.
    while (start <= value.size()) {
        std::size_t end = value.find(',', start);
        if (end == std::string::npos) end = value.size();
        if (end > start) fields.push_back(value.substr(start, end - start));
        start = end + 1;
    }
    if (fields.size() < 3) return std::nullopt;
    return RejectList{slot, fields[0], fields[1], fields[2]};
}

std::vector<RejectList> ReadRejectTable(const std::string& tablePath) {
    // msg is read only as a real folder of the install.
    const OwnFolder folder(tablePath);
    const Profile table(folder, std::filesystem::path(tablePath).filename().string());
    std::vector<RejectList> lists;
    for (int slot = kRejectSlots; slot >= 1; --slot) {
        const std::string value =
            table.GetString("Reject", RejectSlotKey(slot), "", kRejectValueMax + 1);
        if (std::optional<RejectList> list = ParseRejectValue(slot, value)) {
            lists.push_back(std::move(*list));
        }
    }
    return lists;
}

std::optional<long long> CountRejectWords(const std::string& path) {
    RegularFile file(cp949::ToUtf8(path));
    if (!file.IsOpen()) return std::nullopt;
    long long words = 0;
    bool inWord = false;
    bool first = true;
    unsigned char buffer[65536];
    long read;
    while ((read = file.Read(buffer, sizeof buffer)) > 0) {
        const auto got = static_cast<std::size_t>(read);
        std::size_t i = 0;
        if (first) {
            first = false;
            // The byte-order mark is looked for only at the start of the first chunk, so EF BB BF
            // later in the file counts as ordinary bytes.
            if (got >= 3 && buffer[0] == 0xEF && buffer[1] == 0xBB && buffer[2] == 0xBF) i = 3;
        }
        for (; i < got; ++i) {
            const unsigned char c = buffer[i];
            // Blank and \t through \r separate words. A word is counted at its first byte after a
            // separator, and inWord carries over between chunks, so a word split across a 64 KiB
            // boundary counts once.
            const bool space = c == ' ' || (c >= '\t' && c <= '\r');
            if (!space && !inWord) ++words;
            inWord = !space;
        }
    }
    // A read error after some chunks discards the partial count.
    if (read < 0) return std::nullopt;
    return words;
}

int RejectListCounter::Count(const std::string& tablePath) const {
    long long total = 0;
    for (const RejectList& list : ReadRejectTable(tablePath)) {
        if (!list.Active()) continue;
        const std::optional<long long> words = CountRejectWords(list.path);
        if (!words) {
            if (m_report) m_report(list.path);
            continue;
        }
        total += *words;
    }
    // Totals above INT_MAX are clamped to INT_MAX instead of wrapping.
    return total > INT_MAX ? INT_MAX : static_cast<int>(total);
}

std::string RejectFileMissingText(const std::string& path) {
    return cp949::ToUtf8(path) + "\n" + "수신거부 화일이 존재하지 않습니다. 확인바랍니다.";
}

}  // namespace pellora
