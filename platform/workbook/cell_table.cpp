#include "platform/workbook/cell_table.h"

#include <utility>

namespace pellora::workbook {

namespace {
const std::string kEmpty;
}

CellTable::CellTable(long rows, long cols) {
    if (rows <= 0 || cols <= 0) return;
    rows_ = rows;
    cols_ = cols;
    index_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0);
}

const std::string& CellTable::At(long row, long col) const {
    if (row < 1 || col < 1 || row > rows_ || col > cols_) return kEmpty;
    const std::uint32_t i = index_[static_cast<std::size_t>(row - 1) * cols_ + (col - 1)];
    return i == 0 ? kEmpty : texts_[i - 1];
}

void CellTable::Set(long row, long col, std::string text) {
    if (row < 1 || col < 1 || row > rows_ || col > cols_) return;
    std::uint32_t& slot = index_[static_cast<std::size_t>(row - 1) * cols_ + (col - 1)];
    if (text.empty()) {
        if (slot != 0) texts_[slot - 1].clear();
        return;
    }
    if (slot != 0) {
        texts_[slot - 1] = std::move(text);
        return;
    }
    texts_.push_back(std::move(text));
    slot = static_cast<std::uint32_t>(texts_.size());
}

void CellTable::Reserve(long count) {
    if (count > 0) texts_.reserve(static_cast<std::size_t>(count));
}

void CellTable::Clear() {
    rows_ = 0;
    cols_ = 0;
    std::vector<std::uint32_t>().swap(index_);
    std::vector<std::string>().swap(texts_);
}

}  // namespace pellora::workbook
