#include "platform/workbook/child_frames.h"

#include <cstring>

namespace pellora::workbook {

namespace {

constexpr std::string_view kHeader = "pellora-workbook/1";
constexpr char kHeaderType = 'H';
constexpr char kSheetType = 'S';
constexpr char kCellType = 'C';
constexpr char kEndType = 'E';
constexpr std::size_t kRecordHead = 5;
constexpr std::size_t kCellHead = 4 + 4 + 4 + 1 + 8;  // row, col, xf, kind, number
constexpr std::int32_t kMaxRow = 1'048'575;
constexpr std::int32_t kMaxCol = 16'383;
constexpr std::size_t kMaxSheets = 65'535;

void PutLe(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint32_t GetLe(std::string_view in, std::size_t pos) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[pos + i]);
    return v;
}

std::uint32_t MaxPayload(char type) {
    switch (type) {
        case kHeaderType:
            return static_cast<std::uint32_t>(kHeader.size());
        case kSheetType:
            return kMaxFrameName;
        case kCellType:
            return kCellHead + kMaxFrameText;
        case kEndType:
            return 1;
        default:
            return 0;
    }
}

}  // namespace

bool FrameWriter::Record(char type, std::string_view payload) {
    m_record.clear();
    m_record += type;
    PutLe(m_record, static_cast<std::uint32_t>(payload.size()));
    m_record.append(payload);
    return m_sink(m_context, m_record);
}

bool FrameWriter::Header() { return Record(kHeaderType, kHeader); }

bool FrameWriter::Sheet(std::string_view name) {
    return Record(kSheetType, name.substr(0, kMaxFrameName));
}

bool FrameWriter::Cell(const RawCell& cell, std::string_view text) {
    const bool textual = cell.kind == CellKind::Text || cell.kind == CellKind::SharedText;
    if (textual) text = text.substr(0, kMaxFrameText);
    const std::size_t size = kCellHead + (textual ? text.size() : 0);
    m_record.clear();
    m_record += kCellType;
    PutLe(m_record, static_cast<std::uint32_t>(size));
    PutLe(m_record, static_cast<std::uint32_t>(cell.row));
    PutLe(m_record, static_cast<std::uint32_t>(cell.col));
    PutLe(m_record, cell.xf);
    m_record += static_cast<char>(textual ? CellKind::Text : cell.kind);
    char number[8];
    std::memcpy(number, &cell.number, sizeof number);
    m_record.append(number, sizeof number);
    if (textual) m_record.append(text);
    return m_sink(m_context, m_record);
}

bool FrameWriter::End(OpenError error) {
    const char outcome = static_cast<char>(error);
    return Record(kEndType, std::string_view(&outcome, 1));
}

bool FrameWriter::WriteAll(const WorkbookModel& model, OpenError error) {
    if (!Header()) return false;
    if (error == OpenError::None) {
        for (const RawSheet& sheet : model.sheets) {
            if (!Sheet(sheet.name)) return false;
            for (const RawCell& cell : sheet.cells) {
                std::string_view text;
                if (cell.kind == CellKind::Text || cell.kind == CellKind::SharedText) {
                    const auto& texts =
                        cell.kind == CellKind::Text ? model.texts : model.sharedTexts;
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
    if (m_finished && !bytes.empty()) return m_bad = true, false;
    m_pending.append(bytes);
    for (;;) {
        const std::string_view rest = std::string_view(m_pending).substr(m_start);
        if (rest.size() < kRecordHead) break;
        const char type = rest[0];
        const std::uint32_t length = GetLe(rest, 1);
        if (length > MaxPayload(type)) return m_bad = true, false;
        if (rest.size() < kRecordHead + length) break;
        if (m_finished || !Take(type, rest.substr(kRecordHead, length))) return m_bad = true, false;
        m_start += kRecordHead + length;
    }
    if (m_finished && m_start < m_pending.size()) return m_bad = true, false;
    // Keeps only the unfinished record.
    if (m_start > 0) {
        m_pending.erase(0, m_start);
        m_start = 0;
    }
    return true;
}

bool FrameReader::Take(char type, std::string_view payload) {
    if (!m_header) {
        if (type != kHeaderType || payload != kHeader) return false;
        m_header = true;
        return true;
    }
    switch (type) {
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
            if (cell.row < 0 || cell.row > kMaxRow || col < 0 || col > kMaxCol) return false;
            cell.col = col;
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
            cell.xf = 0;
            m_model.sheets.back().cells.push_back(cell);
            return true;
        }
        case kEndType: {
            const auto code = static_cast<unsigned char>(payload.empty() ? 0xFF : payload[0]);
            if (code > static_cast<unsigned char>(OpenError::TooManyCells)) return false;
            m_outcome = static_cast<OpenError>(code);
            m_finished = true;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace pellora::workbook
