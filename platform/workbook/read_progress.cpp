#include "platform/workbook/read_progress.h"

#include <algorithm>

namespace pellora::workbook {

namespace {

// A parsed byte counts this many times as much as an unpacked one.
constexpr std::uint64_t kParseWeight = 7;
// Fraction the report waits to grow by.
constexpr double kReportStep = 1.0 / 1000;
// Where the reports stop until the read is done.
constexpr double kBeforeEnd = 0.999;

}  // namespace

void ReadProgress::KnowSizes(std::map<std::string, std::uint64_t, std::less<>> sizes) {
    m_sizes = std::move(sizes);
}

void ReadProgress::PlanPart(std::string_view part) {
    const auto found = m_sizes.find(part);
    if (found != m_sizes.end()) m_total += found->second * (1 + kParseWeight);
}

void ReadProgress::BeginPart(std::uint64_t bytes) {
    // A part the parser left early counts as read.
    m_unpackBase = std::max(m_done, m_partEnd);
    m_partBase = m_unpackBase + bytes;
    m_partEnd = m_partBase + bytes * kParseWeight;
}

void ReadProgress::Unpacking(std::uint64_t done) {
    Reach(std::min(m_unpackBase + done, m_partBase));
}

void ReadProgress::Parsed(std::uint64_t position) {
    Reach(std::min(m_partBase + position * kParseWeight, m_partEnd));
}

void ReadProgress::Finish() {
    m_reported = 1;
    if (m_report) m_report(1);
}

void ReadProgress::Reach(std::uint64_t done) {
    m_done = std::max(m_done, done);
    if (!m_report || m_total == 0) return;
    const double fraction =
        std::min(kBeforeEnd, static_cast<double>(m_done) / static_cast<double>(m_total));
    if (fraction < m_reported + kReportStep) return;
    m_reported = fraction;
    m_report(fraction);
}

}  // namespace pellora::workbook
