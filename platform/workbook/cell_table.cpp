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
    if (i == 0) return kEmpty;
    if ((i & kShared) != 0) return shared_[i & ~kShared];
    return texts_[i - 1];
}

void CellTable::Set(long row, long col, std::string text) {
    if (row < 1 || col < 1 || row > rows_ || col > cols_) return;
    std::uint32_t& slot = index_[static_cast<std::size_t>(row - 1) * cols_ + (col - 1)];
    if ((slot & kShared) != 0) slot = 0;  // the shared text stays as other cells read it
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

void CellTable::AdoptShared(std::vector<std::string> texts) {
    if (texts.size() >= kShared) texts.resize(kShared - 1);
    shared_ = std::move(texts);
}

void CellTable::SetShared(long row, long col, std::uint32_t index) {
    if (row < 1 || col < 1 || row > rows_ || col > cols_) return;
    std::uint32_t& slot = index_[static_cast<std::size_t>(row - 1) * cols_ + (col - 1)];
    if (index >= shared_.size() || shared_[index].empty()) {
        if (slot != 0 && (slot & kShared) == 0) texts_[slot - 1].clear();
        slot = 0;
        return;
    }
    if (slot != 0 && (slot & kShared) == 0) texts_[slot - 1].clear();
    slot = kShared | index;
}

void CellTable::Clear() {
    rows_ = 0;
    cols_ = 0;
    std::vector<std::uint32_t>().swap(index_);
    std::vector<std::string>().swap(texts_);
    std::vector<std::string>().swap(shared_);
}

}  // namespace pellora::workbook
