#include "bench_data.h"

#include <xlsxwriter.h>

#include <filesystem>
#include <fstream>

#include "platform/cp949.h"

namespace pellora::bench {

std::string Phone(int i) {
    const int n = i % 97 == 0 ? i / 2 : i;  // about one row in a hundred repeats a number
    return "010" + std::to_string(20000000 + n);
}

void WriteTextFile(const std::string& path, int rows) {
    std::ofstream out(path, std::ios::binary);
    const std::string name = cp949::FromUtf8("홍길동");
    for (int i = 0; i < rows; ++i) {
        out << name << i << ',' << Phone(i) << ",memo" << i << "\r\n";
    }
}

bool WriteWorkbook(const std::string& path, int rows) {
    lxw_workbook* workbook = workbook_new(path.c_str());
    if (workbook == nullptr) return false;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Sheet1");
    for (int i = 0; i < rows; ++i) {
        const auto row = static_cast<lxw_row_t>(i);
        worksheet_write_string(sheet, row, 0, ("홍길동" + std::to_string(i)).c_str(), nullptr);
        worksheet_write_string(sheet, row, 1, Phone(i).c_str(), nullptr);
        worksheet_write_string(sheet, row, 2, ("memo" + std::to_string(i)).c_str(), nullptr);
    }
    return workbook_close(workbook) == LXW_NO_ERROR;
}

void WriteRejectList(const std::string& workDir, int count) {
    const std::filesystem::path msg = std::filesystem::path(workDir) / "msg";
    std::filesystem::create_directories(msg);
    const std::string list = (std::filesystem::path(workDir) / "reject.txt").string();
    std::vector<std::string> numbers;
    for (int i = 0; i < count; ++i) numbers.push_back(Phone(i % 2 == 0 ? i * 7 : 900000 + i));
    WriteLines(list, numbers);
    std::ofstream table(msg / "KESTRIN.ini", std::ios::binary);
    table << "[Reject]\r\nReject_001=TRUE,reject.txt," << list << "\r\n";
    for (int slot = 2; slot <= 50; ++slot) {
        table << "Reject_0" << (slot < 10 ? "0" : "") << slot << "=NONE,\r\n";
    }
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines) out << line << '\n';
}

}  // namespace pellora::bench
