#pragma once
// A stable sort of a vector done in pieces of bounded work, so that a caller can give the event
// loop back between the pieces.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace pellora {

/// Sorts a vector by less in pieces: runs of a fixed length are sorted one at a time, then
/// merged pairwise, pass after pass, through a buffer of the vector's length. Equal items keep
/// their order, unless the sort was told that no two items are equal. The vector is first read at
/// the first step and must stay untouched from then until Step reports the end; it then holds the
/// sorted items.
template <typename T, typename Less = std::less<T>>
class SteppedSort {
  public:
    /// The run length of a sort that names none.
    static constexpr std::size_t kRun = 32768;

    /// A sort of items by less, in runs of run items (at least 1); unique says that no two
    /// items are equal, so that their order among equals need not be kept.
    explicit SteppedSort(std::vector<T>& items, Less less = Less(), std::size_t run = kRun,
                         bool unique = false)
        : m_items(items),
          m_less(std::move(less)),
          m_run(std::max<std::size_t>(run, 1)),
          m_unique(unique) {}

    /// Sorts for about work items (a run sorted counts its items, a merge the items it moved;
    /// at least one run or one item is done; work for every item at the first step sorts them
    /// at once) and takes what was done off work, down to 0. True when the items are sorted.
    bool Step(std::size_t& work) {
        if (!m_done && m_sorted == 0 && work >= m_items.size()) {
            // Work for the whole sort: one sort in place, no buffer.
            SortRange(0, m_items.size());
            work -= m_items.size();
            m_sorted = m_items.size();
            m_done = true;
        }
        std::size_t budget = std::max<std::size_t>(work, 1);
        while (!m_done && budget > 0) {
            const std::size_t did = m_width == 0 ? SortRun() : Merge(budget);
            budget -= std::min(budget, did);
            work -= std::min(work, did);
        }
        return m_done;
    }

    /// The items are sorted.
    bool Done() const { return m_done; }

  private:
    // Sorts the next run; past the last one, starts the first merge pass.
    std::size_t SortRun() {
        const std::size_t n = m_items.size();
        if (m_sorted == n) {
            if (n <= m_run) {
                m_done = true;
                return 0;
            }
            m_buffer.resize(n);
            m_width = m_run;
            BeginPair(0);
            return 0;
        }
        const std::size_t end = std::min(n, m_sorted + m_run);
        SortRange(m_sorted, end);
        const std::size_t did = end - m_sorted;
        m_sorted = end;
        return did;
    }

    void SortRange(std::size_t from, std::size_t to) {
        const auto first = m_items.begin() + static_cast<std::ptrdiff_t>(from);
        const auto last = m_items.begin() + static_cast<std::ptrdiff_t>(to);
        if (m_unique) {
            std::sort(first, last, m_less);
        } else {
            std::stable_sort(first, last, m_less);
        }
    }

    void BeginPair(std::size_t first) {
        const std::size_t n = m_items.size();
        m_left = m_out = first;
        m_mid = std::min(n, first + m_width);
        m_right = m_mid;
        m_end = std::min(n, m_mid + m_width);
    }

    // Moves at most limit items of the pair being merged into the buffer, the left one first of
    // two equal ones; at the end of a pair starts the next, at the end of a pass the next pass.
    std::size_t Merge(std::size_t limit) {
        T* from = m_items.data();
        T* to = m_buffer.data();
        const std::size_t stop = m_out + std::min(limit, m_end - m_out);
        const std::size_t did = stop - m_out;
        while (m_out < stop && m_left < m_mid && m_right < m_end) {
            if (m_less(from[m_right], from[m_left])) {
                to[m_out++] = std::move(from[m_right++]);
            } else {
                to[m_out++] = std::move(from[m_left++]);
            }
        }
        while (m_out < stop && m_left < m_mid) to[m_out++] = std::move(from[m_left++]);
        while (m_out < stop && m_right < m_end) to[m_out++] = std::move(from[m_right++]);
        if (m_out == m_end) {
            if (m_end < m_items.size()) {
                BeginPair(m_end);
            } else {
                // The pass is over: the buffer holds runs twice as long.
                std::swap(m_items, m_buffer);
                m_width *= 2;
                if (m_width >= m_items.size()) {
                    m_done = true;
                    std::vector<T>().swap(m_buffer);
                } else {
                    BeginPair(0);
                }
            }
        }
        return did;
    }

    std::vector<T>& m_items;
    std::vector<T> m_buffer;
    Less m_less;
    std::size_t m_run;
    bool m_unique;
    std::size_t m_sorted = 0;  // items sorted in runs so far
    std::size_t m_width = 0;   // length of the runs being merged; 0 while runs are sorted
    // The pair being merged: its left run [m_left, m_mid), its right run [m_right, m_end), the
    // next position written m_out.
    std::size_t m_left = 0, m_mid = 0, m_right = 0, m_end = 0, m_out = 0;
    bool m_done = false;
};

}  // namespace pellora
