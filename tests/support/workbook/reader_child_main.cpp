// Main of the test programs that read workbooks: like the client's, it first lets a reader
// child do its work, so the tests run the real child path. The test tasks stand for children
// that misbehave.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/workbook/reader_child.h"

namespace {

bool WriteAllTo(int fd, const std::string& bytes) {
    return ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

std::string Header() {
    const std::string header = "pellora-workbook/1";
    std::string record = "H";
    const auto n = static_cast<std::uint32_t>(header.size());
    for (int i = 0; i < 4; ++i) record += static_cast<char>((n >> (8 * i)) & 0xFF);
    return record + header;
}

const std::map<std::string, pellora::workbook::ReaderChildTask>& TestTasks() {
    static const std::map<std::string, pellora::workbook::ReaderChildTask> tasks = {
        {"test-crash",
         [](const std::string&, int) {
             ::raise(SIGSEGV);
             return 0;
         }},
        {"test-garbage",
         [](const std::string&, int out) {
             return WriteAllTo(out, std::string(4096, '\x7f')) ? 0 : 1;
         }},
        {"test-huge-length",
         [](const std::string&, int out) {
             // A sheet record that claims 4 GB.
             return WriteAllTo(out, Header() + std::string("S\xF0\xFF\xFF\xFF", 5) + "x") ? 0 : 1;
         }},
        {"test-silent-end",
         [](const std::string&, int out) { return WriteAllTo(out, Header()) ? 0 : 1; }},
        {"test-spin",
         [](const std::string&, int) {
             for (;;) __asm__ volatile("" ::: "memory");
             return 0;
         }},
        {"test-sleep",
         [](const std::string&, int) {
             std::this_thread::sleep_for(std::chrono::hours(1));
             return 0;
         }},
        {"test-eat",
         [](const std::string&, int) {
             std::vector<std::vector<char>> blocks;
             for (;;) blocks.emplace_back(64 << 20, 'x');
             return 0;
         }},
    };
    return tasks;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto code = pellora::workbook::RunReaderChild(argc, argv, TestTasks())) return *code;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
