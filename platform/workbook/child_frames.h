#pragma once
// The framing in which a reader child process hands a parsed workbook back to the client:
// a header, the cell formats that show dates, then per sheet its name and its cells, then an
// end record with the outcome and why. Every record is a type byte, a 32-bit little-endian
// length and that many bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/workbook/workbook_model.h"

namespace pellora::workbook {

/// Longest sheet name a frame may carry, in bytes.
inline constexpr std::uint32_t kMaxFrameName = 4096;
/// Longest cell text a frame may carry, in bytes (a cell holds at most 32,767 characters).
inline constexpr std::uint32_t kMaxFrameText = 128 * 1024;
/// Most cell formats a frame may describe.
inline constexpr std::uint32_t kMaxFrameFormats = 65'536;
/// Longest reason an end record may carry, in bytes.
inline constexpr std::uint32_t kMaxFrameReason = 512;

/// Turns a model and an outcome into the frames, written through write (which gets whole
/// records in order). False as soon as write fails.
class FrameWriter {
  public:
    /// write(bytes) sends bytes on and tells whether that worked.
    using Sink = bool (*)(void* context, std::string_view bytes);

    FrameWriter(Sink sink, void* context) : m_sink(sink), m_context(context) {}

    /// Writes the header, every sheet and cell of model, and the end record with error.
    bool WriteAll(const WorkbookModel& model, OpenError error);

    /// Writes the header record, which comes first.
    bool Header();
    /// Writes the formats record (per cell format index, whether it shows a date and whether a
    /// boolean, and the workbook's date system), which comes before the first sheet.
    bool Formats(const std::vector<bool>& dateFormats, const std::vector<bool>& boolFormats,
                 bool date1904);
    /// Writes a sheet record: the cells after it belong to that sheet.
    bool Sheet(std::string_view name);
    /// Writes a cell of the last sheet; text is the cell's text when it holds one (a shared
    /// text is sent as a text of its own).
    bool Cell(const RawCell& cell, std::string_view text);
    /// Writes the end record with the outcome and why it failed, which comes last.
    bool End(OpenError error, std::string_view why = {});

    /// Writes one record of the given type.
    bool Record(char type, std::string_view payload);

  private:
    Sink m_sink;
    void* m_context;
    std::string m_record;
};

/// Rebuilds a model from frames fed in pieces of any size, never trusting a length: a record
/// longer than its type allows, an unknown type, a second formats record or one after a sheet,
/// a cell before its sheet or outside a sheet's bounds, more cells than the model's limit or
/// bytes after the end record make it fail at once.
class FrameReader {
  public:
    /// Fills model (its maxCells is the limit).
    explicit FrameReader(WorkbookModel& model) : m_model(model) {}

    /// Takes the next bytes; false once the stream is bad (it stays bad).
    bool Feed(std::string_view bytes);

    /// True when the end record arrived.
    bool Finished() const { return m_finished; }

    /// The outcome the end record carried (meaningful when Finished).
    OpenError Outcome() const { return m_outcome; }

    /// Why the child failed, as the end record said (meaningful when Finished).
    const std::string& Why() const { return m_why; }

  private:
    bool Take(char type, std::string_view payload);

    WorkbookModel& m_model;
    std::string m_pending;  // a record begun in an earlier piece
    long m_cells = 0;
    bool m_header = false;
    bool m_formats = false;
    bool m_finished = false;
    bool m_bad = false;
    OpenError m_outcome = OpenError::Corrupt;
    std::string m_why;
};

}  // namespace pellora::workbook
