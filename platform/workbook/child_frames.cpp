/*
 * Encodes a parsed workbook as a stream of typed records, and rebuilds it from that stream.
 * FrameWriter builds each record in its reusable m_record buffer and hands the whole record to the
 * sink. WriteAll sends the header, an optional formats record, each sheet record followed by its
 * cells, and then the end record. FrameReader::Feed accepts pieces of any size and splits them
 * into records, keeping an unfinished record in m_pending. It passes each record to Take, which
 * enforces record order and bounds while filling the model. Once the end record is taken, any
 * later byte fails the stream.
 */
#include "platform/workbook/child_frames.h"

#include <algorithm>
#include <cstring>

namespace pellora::workbook {

namespace {

constexpr std::string_view kHeader = "pellora-workbook/1";
constexpr char kHeaderType = 'H';
constexpr char kSheetType = 'S';
constexpr char kCellType = 'C';
constexpr char kFormatsType = 'F';
constexpr char kEndType = 'E';
// Every record starts with one type byte and a four-byte payload length.
constexpr std::size_t kRecordHead = 5;
// A cell payload is these 21 fixed bytes followed by the text. The number is copied as the
// double's raw eight-byte representation, so writer and reader must share the same double layout.
constexpr std::size_t kCellHead = 4 + 4 + 4 + 1 + 8;  // row, col, xf, kind, number
// Highest row and column values Take accepts; anything above these, or negative, fails the stream.
constexpr std::int32_t kMaxRow = 1'048'575;
constexpr std::int32_t kMaxCol = 16'383;
constexpr std::size_t kMaxSheets = 65'535;

// Writes v little-endian at out; the byte after it.
char* PutLe(char* out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) *out++ = static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

// Reads four bytes from pos, with the byte at pos+3 ending up highest, which undoes PutLe. The
// caller must make sure that pos+4 bytes exist.
std::uint32_t GetLe(std::string_view in, std::size_t pos) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[pos + i]);
    return v;
}

// Largest payload the reader accepts per record type. An unknown type gets 0, so only an empty
// payload passes the length check, and Take then rejects the type.
std::uint32_t MaxPayload(char type) {
    switch (type) {
        case kHeaderType:
            return static_cast<std::uint32_t>(kHeader.size());
        case kSheetType:
            return kMaxFrameName;
        case kCellType:
            return kCellHead + kMaxFrameText;
        case kFormatsType:
            return 1 + kMaxFrameFormats;
        case kEndType:
            return 1 + kMaxFrameReason;
        default:
            return 0;
    }
}

}  // namespace

// Resizing to the head drops the previous payload but keeps the buffer's capacity. Example: a
// 3-byte payload gives an 8-byte record.
bool FrameWriter::Record(char type, std::string_view payload) {
    m_record.resize(kRecordHead);
    m_record[0] = type;
    PutLe(m_record.data() + 1, static_cast<std::uint32_t>(payload.size()));
    m_record.append(payload);
    return m_sink(m_context, m_record);
}

bool FrameWriter::Header() { return Record(kHeaderType, kHeader); }

bool FrameWriter::Sheet(std::string_view name) {
    // Names longer than kMaxFrameName are cut here, so the reader's length check never rejects a
    // sheet record.
    return Record(kSheetType, name.substr(0, kMaxFrameName));
}

bool FrameWriter::Cell(const RawCell& cell, std::string_view text) {
    // Only textual kinds carry text. Text passed for any other kind is dropped, which matches the
    // reader's refusal of text on Number, Bool and Blank cells.
    const bool textual = cell.kind == CellKind::Text || cell.kind == CellKind::SharedText;
    text = textual ? text.substr(0, kMaxFrameText) : std::string_view();
    // The record is written in place: a large sheet sends millions of them.
    m_record.resize(kRecordHead + kCellHead + text.size());
    char* out = m_record.data();
    *out++ = kCellType;
    // The length field counts the fixed cell head plus the text. Example: text "abc" gives a
    // length of 21 + 3 = 24 and a 29-byte record.
    out = PutLe(out, static_cast<std::uint32_t>(kCellHead + text.size()));
    out = PutLe(out, static_cast<std::uint32_t>(cell.row));
    out = PutLe(out, static_cast<std::uint32_t>(cell.col));
    out = PutLe(out, cell.xf);
    *out++ = static_cast<char>(textual ? CellKind::Text : cell.kind);
    std::memcpy(out, &cell.number, sizeof cell.number);
    out += sizeof cell.number;
    if (!text.empty()) std::memcpy(out, text.data(), text.size());
    return m_sink(m_context, m_record);
}

bool FrameWriter::Formats(const std::vector<bool>& dateFormats,
                          const std::vector<bool>& boolFormats, bool date1904) {
    // A byte per cell format: 1 shows a date, 2 a boolean.
    std::string payload(1, date1904 ? '\1' : '\0');
    // Lists of unequal length are padded with false up to the longer one. Both are cut at
    // kMaxFrameFormats entries, which keeps the payload within MaxPayload.
    const std::size_t count = std::max(dateFormats.size(), boolFormats.size());
    for (std::size_t i = 0; i < count && i < kMaxFrameFormats; ++i) {
        const bool date = i < dateFormats.size() && dateFormats[i];
        const bool boolean = i < boolFormats.size() && boolFormats[i];
        payload.push_back(static_cast<char>((date ? 1 : 0) | (boolean ? 2 : 0)));
    }
    return Record(kFormatsType, payload);
}

bool FrameWriter::End(OpenError error, std::string_view why) {
    std::string payload(1, static_cast<char>(error));
    payload.append(why.substr(0, kMaxFrameReason));
    return Record(kEndType, payload);
}

bool FrameWriter::WriteAll(const WorkbookModel& model, OpenError error) {
    if (!Header()) return false;
    // Formats is skipped when both lists are empty. On an error, only the header and end records
    // are sent, so the reader gets no sheets.
    if (error == OpenError::None && (!model.dateFormats.empty() || !model.boolFormats.empty()) &&
        !Formats(model.dateFormats, model.boolFormats, model.date1904)) {
        return false;
    }
    if (error == OpenError::None) {
        for (const RawSheet& sheet : model.sheets) {
            if (!Sheet(sheet.name)) return false;
            for (const RawCell& cell : sheet.cells) {
                std::string_view text;
                if (cell.kind == CellKind::Text || cell.kind == CellKind::SharedText) {
                    const auto& texts =
                        cell.kind == CellKind::Text ? model.texts : model.sharedTexts;
                    // An index outside the text list leaves the text empty rather than reading
                    // past the list.
                    if (cell.text < texts.size()) text = texts[cell.text];
                }
                if (!Cell(cell, text)) return false;
            }
        }
    }
    return End(error);
}

bool FrameReader::Feed(std::string_view bytes) {
    if (m_bad) return false;
    // After the end record, only an empty piece is accepted.
    if (m_finished && !bytes.empty()) return m_bad = true, false;
    // Moves up to size bytes (at most what the record still lacks) from bytes to the pending
    // record; true when it then holds size bytes.
    auto complete = [&](std::size_t size) {
        const std::size_t take = std::min(size - m_pending.size(), bytes.size());
        m_pending.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        return m_pending.size() == size;
    };
    // Example: a 3-byte piece leaves its bytes in m_pending. The next piece first supplies the 2
    // missing head bytes and then the payload, before its remaining records are parsed in place.
    if (!m_pending.empty()) {
        // The record begun in an earlier piece.
        if (m_pending.size() < kRecordHead && !complete(kRecordHead)) return true;
        const std::uint32_t length = GetLe(m_pending, 1);
        // The length is checked before waiting for the payload, so a forged length cannot make
        // m_pending grow past the type's maximum.
        if (length > MaxPayload(m_pending[0])) return m_bad = true, false;
        if (!complete(kRecordHead + length)) return true;
        if (!Take(m_pending[0], std::string_view(m_pending).substr(kRecordHead))) {
            return m_bad = true, false;
        }
        m_pending.clear();
    }
    // Whole records are read where they are; only an unfinished one is kept.
    while (bytes.size() >= kRecordHead) {
        const char type = bytes[0];
        const std::uint32_t length = GetLe(bytes, 1);
        if (length > MaxPayload(type)) return m_bad = true, false;
        if (bytes.size() < kRecordHead + length) break;
        // Checking m_finished here catches a whole record that follows the end record in the same
        // piece.
        if (m_finished || !Take(type, bytes.substr(kRecordHead, length)))
            return m_bad = true, false;
        bytes.remove_prefix(kRecordHead + length);
    }
    // Fewer bytes than a full record remain. If the end record was taken they are an error;
    // otherwise they start m_pending.
    if (m_finished && !bytes.empty()) return m_bad = true, false;
    m_pending.assign(bytes);
    return true;
}

bool FrameReader::Take(char type, std::string_view payload) {
    if (!m_header) {
        // The first record must be the header, carrying exactly the expected bytes.
        if (type != kHeaderType || payload != kHeader) return false;
        m_header = true;
        return true;
    }
    switch (type) {
        case kFormatsType:
            // Formats may come at most once, before any sheet, and must hold at least the
            // date-system byte.
            if (m_formats || !m_model.sheets.empty() || payload.empty()) return false;
            m_formats = true;
            m_model.date1904 = payload[0] != 0;
            m_model.dateFormats.clear();
            m_model.boolFormats.clear();
            for (const char flag : payload.substr(1)) {
                // Flags may use only bit 1 (date) and bit 2 (boolean); any other bit fails the
                // stream.
                if ((flag & ~3) != 0) return false;
                m_model.dateFormats.push_back((flag & 1) != 0);
                m_model.boolFormats.push_back((flag & 2) != 0);
            }
            return true;
        case kSheetType:
            if (m_model.sheets.size() >= kMaxSheets) return false;
            m_model.sheets.push_back({std::string(payload), {}});
            return true;
        case kCellType: {
            if (m_model.sheets.empty() || payload.size() < kCellHead) return false;
            RawCell cell{};
            cell.row = static_cast<std::int32_t>(GetLe(payload, 0));
            const auto col = static_cast<std::int32_t>(GetLe(payload, 4));
            cell.xf = GetLe(payload, 8);
            const auto kind = static_cast<unsigned char>(payload[12]);
            std::memcpy(&cell.number, payload.data() + 13, sizeof cell.number);
            // The fields are read as unsigned and then cast, so values above the int32 range turn
            // negative and are rejected here too.
            if (cell.row < 0 || cell.row > kMaxRow || col < 0 || col > kMaxCol) return false;
            cell.col = col;
            // m_cells counts cells over all sheets; the cell that pushes it past maxCells fails
            // the stream.
            if (++m_cells > m_model.maxCells) return false;
            const std::string_view text = payload.substr(kCellHead);
            switch (static_cast<CellKind>(kind)) {
                case CellKind::Number:
                case CellKind::Bool:
                case CellKind::Blank:
                    if (!text.empty()) return false;
                    cell.kind = static_cast<CellKind>(kind);
                    break;
                case CellKind::Text:
                    cell.kind = CellKind::Text;
                    cell.text = static_cast<std::uint32_t>(m_model.texts.size());
                    m_model.texts.emplace_back(text);
                    break;
                default:
                    return false;
            }
            m_model.sheets.back().cells.push_back(cell);
            return true;
        }
        case kEndType: {
            // An empty payload maps to 0xFF, so it goes through the same range check as a real
            // code.
            const auto code = static_cast<unsigned char>(payload.empty() ? 0xFF : payload[0]);
            if (code > static_cast<unsigned char>(OpenError::TooManyCells)) return false;
            m_outcome = static_cast<OpenError>(code);
            m_why.assign(payload.substr(1));
            m_finished = true;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace pellora::workbook
