/*
 * Generates the benchmark's recipients and writes them as CP949 text, as an .xlsx through
 * libxlsxwriter and as an .xls through a Python child running xlwt, plus a reject list and the INI
 * table naming it. MakeRecipients draws every value from one fixed-seed Mersenne Twister, so the
 * same row count always yields the same rows, repeats and malformed numbers. The writers only read
 * that vector and draw nothing random themselves.
 */
#include "bench_data.h"

#include <spawn.h>
#include <sys/wait.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/cp949.h"

extern char** environ;

namespace pellora::bench {

namespace {

constexpr std::array<const char*, 20> kSurnames = {"김", "이", "박", "최", "정", "강", "조",
                                                   "윤", "장", "임", "한", "오", "서", "신",
                                                   "권", "황", "안", "송", "류", "홍"};
constexpr std::array<const char*, 24> kSyllables = {"민", "서", "준", "지", "현", "우", "수", "연",
                                                    "하", "은", "도", "영", "진", "혜", "성", "훈",
                                                    "경", "미", "재", "윤", "희", "석", "아", "철"};
constexpr std::array<const char*, 8> kDistricts = {"강남구",   "서초구", "마포구", "송파구",
                                                   "해운대구", "수성구", "유성구", "분당구"};
constexpr std::array<const char*, 3> kGrades = {"일반", "VIP", "신규"};

// The n-th distinct eight-digit subscriber number (a bijection on 0 .. 89,999,999).
std::uint32_t Subscriber(std::uint32_t n) {
    // 7,368,787 shares no factor with 90,000,000 (2^7 · 3^2 · 5^7), so n × 7,368,787 + 1,234,567
    // modulo the range never repeats within it. The offset keeps every result at eight digits: n =
    // 0 gives 11,234,567 and n = 1 gives 18,603,354.
    constexpr std::uint32_t kRange = 90'000'000;
    return 10'000'000 +
           static_cast<std::uint32_t>((std::uint64_t{n} * 7'368'787 + 1'234'567) % kRange);
}

std::string MobileNumber(std::uint32_t n, unsigned style) {
    const std::string digits = std::to_string(Subscriber(n));
    // The last decimal digit of style picks the form. 0–2 (three in ten) give the dashed form, 3
    // gives a ten-digit 011 number without the subscriber's first digit, and 4–9 give eleven plain
    // digits. For n = 0 the dashed form is 010-1123-4567.
    switch (style % 10) {
        case 0:
        case 1:
        case 2:  // 010-1234-5678
            return "010-" + digits.substr(0, 4) + "-" + digits.substr(4);
        case 3:  // 011 and ten digits
            return "011" + digits.substr(1);
        default:  // 01012345678
            return "010" + digits;
    }
}

}  // namespace

std::vector<Recipient> MakeRecipients(int rows) {
    // Every draw below comes from this engine in a fixed order, so reordering or adding a draw
    // changes all later rows.
    std::mt19937 random(20240501);
    std::vector<Recipient> out;
    out.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        Recipient r;
        r.name = std::string(kSurnames[random() % kSurnames.size()]) +
                 kSyllables[random() % kSyllables.size()] +
                 kSyllables[random() % kSyllables.size()];
        // A per-mille roll: 0–4 (0.5%) make a seven-character number. 5–34 (3%) copy an earlier
        // number, except on the first row, which falls through to a fresh one.
        const unsigned roll = random() % 1000;
        if (roll < 5) {
            r.phone = "010" + std::to_string(1000 + random() % 9000);  // too short
        } else if (roll < 35 && i > 0) {
            r.phone = out[random() % out.size()].phone;  // the same number again
        } else {
            r.phone = MobileNumber(static_cast<std::uint32_t>(i), random());
        }
        r.memo = std::string(kDistricts[random() % kDistricts.size()]) + " " +
                 kGrades[random() % kGrades.size()];
        out.push_back(std::move(r));
    }
    // Shuffled with the same engine, so a copied number lands anywhere rather than after its
    // source.
    std::shuffle(out.begin(), out.end(), random);
    return out;
}

void WriteTextFile(const std::string& path, const std::vector<Recipient>& recipients) {
    std::ofstream out(path, std::ios::binary);
    for (const Recipient& r : recipients) {
        out << cp949::FromUtf8(r.name) << ',' << r.phone << ',' << cp949::FromUtf8(r.memo)
            << "\r\n";
    }
}

bool WriteWorkbook(const std::string& path, const std::vector<Recipient>& recipients) {
    lxw_workbook* workbook = workbook_new(path.c_str());
    if (workbook == nullptr) return false;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "수신자");
    lxw_row_t row = 0;
    for (const Recipient& r : recipients) {
        worksheet_write_string(sheet, row, 0, r.name.c_str(), nullptr);
        worksheet_write_string(sheet, row, 1, r.phone.c_str(), nullptr);
        worksheet_write_string(sheet, row, 2, r.memo.c_str(), nullptr);
        ++row;
    }
    // workbook_close writes the file and frees the workbook; its result decides what is returned.
    return workbook_close(workbook) == LXW_NO_ERROR;
}

bool WriteXls(const std::string& path, const std::vector<Recipient>& recipients, int rows) {
    const std::string source = path + ".tsv";
    {
        // The rows go to a UTF-8 tab-separated file beside path, closed at the end of this block
        // before the child reads it.
        std::ofstream out(source, std::ios::binary);
        for (int i = 0; i < rows && i < static_cast<int>(recipients.size()); ++i) {
            const Recipient& r = recipients[static_cast<std::size_t>(i)];
            out << r.name << '\t' << r.phone << '\t' << r.memo << '\n';
        }
    }
    // Each cell is written as text, with flush_row_data every 1,000 rows. The TSV path and target
    // path arrive as argv[1] and argv[2].
    static const char* const kScript =
        "import sys, xlwt\n"
        "book = xlwt.Workbook(encoding='utf-8')\n"
        "sheet = book.add_sheet('수신자')\n"
        "with open(sys.argv[1], encoding='utf-8') as f:\n"
        "    for r, line in enumerate(f):\n"
        "        for c, v in enumerate(line.rstrip('\\n').split('\\t')):\n"
        "            sheet.write(r, c, v)\n"
        "        if r % 1000 == 999:\n"
        "            sheet.flush_row_data()\n"
        "book.save(sys.argv[2])\n";
    std::vector<std::string> args = {PELLORA_PYTHON, "-c", kScript, source, path};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, PELLORA_PYTHON, nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    const bool ok =
        waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::filesystem::remove(source);
    return ok;
}

void WriteRejectList(const std::string& workDir, const std::vector<Recipient>& recipients,
                     int count) {
    const std::filesystem::path msg = std::filesystem::path(workDir) / "msg";
    std::filesystem::create_directories(msg);
    const std::string list = (std::filesystem::path(workDir) / "reject.txt").string();
    {
        std::ofstream out(list, std::ios::binary);
        // About one recipient in twenty is listed; the other numbers are nobody's.
        const int listed = std::min(count / 2, static_cast<int>(recipients.size() / 20));
        // Even lines below listed take a recipient's number at index i × 7,919 modulo the list
        // size. With count 10,000 and 100,000 recipients, listed = min(5,000, 5,000), so every
        // even line is a recipient's and every odd line is 010 followed by 90,000,000 + i.
        for (int i = 0; i < count; ++i) {
            if (i % 2 == 0 && i / 2 < listed) {
                out << recipients[static_cast<std::size_t>(i * 7919) % recipients.size()].phone;
            } else {
                out << "010" << 90'000'000 + i;  // not among the recipients
            }
            out << "\r\n";
        }
    }
    // Slot 1 is marked TRUE with the list's full path; slots 2 to 50 are NONE, and the zero
    // padding names them Reject_002 to Reject_050.
    std::ofstream table(msg / "KESTRIN.ini", std::ios::binary);
    table << "[Reject]\r\nReject_001=TRUE,reject.txt," << list << "\r\n";
    for (int slot = 2; slot <= 50; ++slot) {
        table << "Reject_0" << (slot < 10 ? "0" : "") << slot << "=NONE,\r\n";
    }
}

}  // namespace pellora::bench
