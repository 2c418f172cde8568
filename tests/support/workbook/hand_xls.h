#pragma once
// .xls workbooks built by hand, record by record, in a compound file of their own: the cell
// forms every writer may use and damaged ones that none should, to the byte.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pellora::test::xls {

/// A little-endian 16-bit, 32-bit or IEEE double field.
std::string U16(std::uint16_t v);
std::string U32(std::uint32_t v);
std::string F64(double v);

/// One record: type, length and body (the length cut to 16 bits as written).
std::string Record(std::uint16_t type, std::string_view body);

/// A 1997-format string of UTF-8 text with a 16-bit (or with lengthBytes 1, 8-bit) length: wide
/// characters unless every character is below U+0100.
std::string Text(std::string_view utf8, int lengthBytes = 2);

/// Cell records.
std::string Number(int row, int col, int xf, double v);
std::string Rk(int row, int col, int xf, std::uint32_t rk);
std::string MulRk(int row, int firstCol, const std::vector<std::pair<int, std::uint32_t>>& cells);
std::string LabelSst(int row, int col, int xf, std::uint32_t index);
std::string Label(int row, int col, int xf, std::string_view utf8);
std::string BoolErr(int row, int col, int xf, int value, bool isError);
/// A FORMULA record with an 8-byte cached result (a number's bytes, or a typed one: kind 0
/// text, 1 boolean, 2 error, 3 empty text, with value) and a tiny expression.
std::string FormulaNumber(int row, int col, int xf, double v);
std::string FormulaTyped(int row, int col, int xf, int kind, int value = 0);
/// The STRING record after a formula with a text result.
std::string StringResult(std::string_view utf8);

/// A number format record and a cell format record that uses format id.
std::string Format(std::uint16_t id, std::string_view code);
std::string Xf(std::uint16_t formatId);
/// The body of a shared-string record of texts (without the record's head).
std::string SstBody(const std::vector<std::string>& utf8Texts);

/// One sheet: its name and the records between its beginning and end.
struct Sheet {
    std::string name;
    std::string records;
};

/// A workbook stream: the beginning, globals (extra records such as FORMAT, XF, SST, DATEMODE
/// after a default General cell format 0), a sheet entry per sheet and the end, then each
/// sheet. With withEnds false the last sheet has no end record.
std::string WorkbookStream(const std::string& globals, const std::vector<Sheet>& sheets,
                           bool withEnds = true);

/// A compound file (512-byte sectors) holding stream under name, padded to a whole stream of
/// at least 4,096 bytes.
std::string CompoundFile(std::string stream, std::string_view name = "Workbook");

/// A compound file that keeps stream (under 4,096 bytes) in its small-stream container of
/// 64-byte sectors, as files with small streams do.
std::string SmallStreamCompoundFile(std::string stream);

}  // namespace pellora::test::xls
