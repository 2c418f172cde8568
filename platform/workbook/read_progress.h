#pragma once
// How far the read of a workbook has come, as a fraction of the whole that only grows.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace pellora::workbook {

/// Called with the part of a workbook's read done, 0 to 1, never smaller than the last call.
using ReadReport = std::function<void(double fraction)>;

/// Counts the work of a workbook's read: each part that is parsed counts by its unpacked
/// bytes, once when it is unpacked and again, more heavily, as the parser moves through it.
/// Reports go to the report function whenever the fraction has grown by a step.
class ReadProgress {
  public:
    /// Reports nothing.
    ReadProgress() = default;
    /// Reports to report (may be empty).
    explicit ReadProgress(ReadReport report) : m_report(std::move(report)) {}

    /// The unpacked size of every part of the archive, by name, as its directory gives them.
    void KnowSizes(std::map<std::string, std::uint64_t, std::less<>> sizes);

    /// Counts the named part into the work of the read (nothing for a part of unknown size).
    void PlanPart(std::string_view part);

    /// A planned part of bytes bytes starts to be unpacked (the part before it is done).
    void BeginPart(std::uint64_t bytes);

    /// done bytes of the part begun last are unpacked.
    void Unpacking(std::uint64_t done);

    /// A planned part of bytes bytes was unpacked at once; its parse starts.
    void Unpacked(std::uint64_t bytes) {
        BeginPart(bytes);
        Unpacking(bytes);
    }

    /// The parser of the part last unpacked has read position bytes of it.
    void Parsed(std::uint64_t position);

    /// The whole read is done: reports 1.
    void Finish();

    /// Bytes a parser reads between two calls of Parsed.
    static constexpr std::uint64_t kParseStep = 256u << 10;

  private:
    void Reach(std::uint64_t done);

    ReadReport m_report;
    std::map<std::string, std::uint64_t, std::less<>> m_sizes;
    std::uint64_t m_total = 0;       // the planned work
    std::uint64_t m_done = 0;        // work done
    std::uint64_t m_unpackBase = 0;  // work done when the current part's unpacking began
    std::uint64_t m_partBase = 0;    // work done when the current part's parse began
    std::uint64_t m_partEnd = 0;     // work done when the current part's parse ends
    double m_reported = -1;
};

/// A parser's position in its part, told to a progress (when there is one) once a step.
class ParsePosition {
  public:
    /// Tells progress, which may be null.
    explicit ParsePosition(ReadProgress* progress) : m_progress(progress) {}

    /// The parser has read position bytes.
    void At(std::uint64_t position) {
        if (m_progress == nullptr || position < m_next) return;
        m_progress->Parsed(position);
        m_next = position + ReadProgress::kParseStep;
    }

  private:
    ReadProgress* m_progress;
    std::uint64_t m_next = ReadProgress::kParseStep;
};

}  // namespace pellora::workbook
