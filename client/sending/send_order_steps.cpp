#include "client/sending/send_order_steps.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string_view>

#include "client/sending/stepped_sort.h"

namespace pellora {

namespace {

__extension__ typedef unsigned __int128 Wide;

// The bytes the numbers use, each given its rank from 1 in byte order; 0 pads a shorter
// number. A number read as digits of base (ranks + 1) over the longest length is a code whose
// order is the numbers' byte order, the shorter first where one starts the other.
struct Alphabet {
    std::array<std::uint8_t, 256> rank{};
    unsigned base = 1;
    std::size_t length = 0;
    int codeBits = 0;  // bits of the largest code; above 128 when no code fits
};

// Gives every used byte its rank and works out how many bits the codes need.
void Rank(const std::array<bool, 256>& used, Alphabet& a) {
    unsigned ranks = 0;
    for (std::size_t b = 0; b < used.size(); ++b) {
        if (used[b]) a.rank[b] = static_cast<std::uint8_t>(++ranks);
    }
    a.base = ranks + 1;
    // The number of codes, base ^ length, as long as it stays below 2^127.
    Wide codes = 1;
    for (std::size_t i = 0; i < a.length; ++i) {
        if (codes > (static_cast<Wide>(1) << 127) / a.base) {
            a.codeBits = 129;
            return;
        }
        codes *= a.base;
    }
    const Wide largest = codes - 1;
    const auto high = static_cast<std::uint64_t>(largest >> 64);
    a.codeBits =
        high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(largest));
}

// The code of number; false when number cannot be one of the recipients' numbers (a byte
// they do not use, or longer than the longest).
template <typename Code>
bool Encode(std::string_view number, const Alphabet& a, Code& code) {
    if (number.size() > a.length) return false;
    Code c = 0;
    for (std::size_t i = 0; i < a.length; ++i) {
        unsigned digit = 0;
        if (i < number.size()) {
            digit = a.rank[static_cast<unsigned char>(number[i])];
            if (digit == 0) return false;
        }
        c = c * a.base + digit;
    }
    code = c;
    return true;
}

// Runs body on the indices from next on, up to end and as many as work allows, taking them off
// work; true when next reached end.
template <typename Body>
bool Pass(std::size_t& next, std::size_t end, std::size_t& work, Body&& body) {
    const std::size_t stop = next + std::min(work, end - next);
    work -= stop - next;
    for (; next < stop; ++next) body(next);
    return next == end;
}

// One way of ordering: its phases, then the records kept placed in m_nSeq order.
class Ordering {
  public:
    explicit Ordering(std::size_t records) : m_keep(records, 1) {}
    virtual ~Ordering() = default;

    // Works for at most about work items; true when the order is known.
    bool Step(std::size_t& work) {
        while (work > 0 && !m_placed) {
            if (!m_marked) {
                m_marked = Phases(work);
                continue;
            }
            const std::size_t n = m_keep.size();
            if (m_order.positions.capacity() == 0 && n > 0) {
                m_order.positions.reserve(
                    n - static_cast<std::size_t>(m_order.duplicates + m_order.rejected));
            }
            m_placed = Pass(m_next, n, work, [&](std::size_t i) {
                if (m_keep[i]) m_order.positions.push_back(static_cast<std::uint32_t>(i));
            });
            if (m_placed) std::vector<char>().swap(m_keep);
        }
        return m_placed;
    }
    bool Done() const { return m_placed; }
    SendOrder Take() { return std::move(m_order); }

  protected:
    // The phases before the placing; true when every record kept is marked in m_keep.
    virtual bool Phases(std::size_t& work) = 0;

    // One merge pass over the listed numbers, sorted as the records are, the records coming in
    // number order: the record at index goes when its number is listed.
    template <typename Number>
    void DropListed(const std::vector<Number>& listed, const Number& number, std::size_t index) {
        while (m_j < listed.size() && listed[m_j] < number) ++m_j;
        if (m_j < listed.size() && listed[m_j] == number) {
            m_keep[index] = 0;
            ++m_order.rejected;
        }
    }

    std::vector<char> m_keep;  // per record in m_nSeq order: it stays
    SendOrder m_order;
    std::size_t m_j = 0;  // the next listed number of the merge pass

  private:
    bool m_marked = false;  // the phases are over
    bool m_placed = false;
    std::size_t m_next = 0;
};

// Sorts keys of (code, index) in one integer of type Key; the index breaks ties, so the first
// of equal numbers is the first in grid order.
template <typename Key>
class KeyOrdering : public Ordering {
  public:
    KeyOrdering(const std::vector<RecipientRecord>& recipients, bool dedupe,
                const std::vector<std::string>* rejects, const Alphabet& a, int indexBits,
                std::size_t run)
        : Ordering(recipients.size()),
          m_recipients(recipients),
          m_dedupe(dedupe),
          m_rejects(rejects),
          m_alphabet(a),
          m_indexBits(indexBits),
          // The index in each key makes every key unique.
          m_keySort(m_keys, {}, run, true),
          m_listSort(m_listed, {}, run) {}

  private:
    enum class Phase { Keys, SortKeys, Listed, SortListed, Sweep, Done };

    bool Phases(std::size_t& work) override {
        const std::size_t n = m_recipients.size();
        switch (m_phase) {
            case Phase::Keys:
                if (m_keys.empty()) m_keys.reserve(n);
                if (Pass(m_next, n, work, [&](std::size_t i) {
                        Key code = 0;
                        Encode(m_recipients[i].m_strPhone, m_alphabet, code);
                        m_keys.push_back((code << m_indexBits) | static_cast<Key>(i));
                    })) {
                    Next(Phase::SortKeys);
                }
                return false;
            case Phase::SortKeys:
                if (m_keySort.Step(work)) Next(Phase::Listed);
                return false;
            case Phase::Listed: {
                const std::size_t m = m_rejects ? m_rejects->size() : 0;
                if (m_listed.empty() && m > 0) m_listed.reserve(m);
                if (Pass(m_next, m, work, [&](std::size_t i) {
                        Key code = 0;
                        if (Encode((*m_rejects)[i], m_alphabet, code)) m_listed.push_back(code);
                    })) {
                    Next(Phase::SortListed);
                }
                return false;
            }
            case Phase::SortListed:
                if (m_listSort.Step(work)) Next(Phase::Sweep);
                return false;
            case Phase::Sweep: {
                const std::size_t stop = m_next + std::min(work, n - m_next);
                work -= stop - m_next;
                Sweep(m_next, stop);
                m_next = stop;
                if (stop < n) return false;
                std::vector<Key>().swap(m_keys);
                std::vector<Key>().swap(m_listed);
                m_phase = Phase::Done;
                return true;
            }
            case Phase::Done:
                break;
        }
        return true;
    }

    void Next(Phase phase) {
        m_phase = phase;
        m_next = 0;
    }

    // The records at positions from to to - 1 of the number order: a repeat of the number
    // before it goes with dedupe; in one merge pass with the listed codes, every kept record
    // listed goes. The state is kept in locals while the marks are written.
    void Sweep(std::size_t from, std::size_t to) {
        const Key* keys = m_keys.data();
        const Key* listed = m_listed.data();
        const std::size_t listedCount = m_listed.size();
        char* keep = m_keep.data();
        const bool dedupe = m_dedupe;
        const int bits = m_indexBits;
        const Key indexMask = (static_cast<Key>(1) << bits) - 1;
        Key previous = m_previous;
        std::size_t j = m_j;
        int duplicates = m_order.duplicates;
        int rejected = m_order.rejected;
        for (std::size_t i = from; i < to; ++i) {
            const Key code = keys[i] >> bits;
            const auto index = static_cast<std::size_t>(keys[i] & indexMask);
            const bool repeat = i > 0 && code == previous;
            previous = code;
            if (dedupe && repeat) {
                keep[index] = 0;
                ++duplicates;
                continue;
            }
            while (j < listedCount && listed[j] < code) ++j;
            if (j < listedCount && listed[j] == code) {
                keep[index] = 0;
                ++rejected;
            }
        }
        m_previous = previous;
        m_j = j;
        m_order.duplicates = duplicates;
        m_order.rejected = rejected;
    }

    const std::vector<RecipientRecord>& m_recipients;
    bool m_dedupe;
    const std::vector<std::string>* m_rejects;
    Alphabet m_alphabet;
    int m_indexBits;
    std::vector<Key> m_keys;
    std::vector<Key> m_listed;
    SteppedSort<Key> m_keySort;
    SteppedSort<Key> m_listSort;
    Phase m_phase = Phase::Keys;
    std::size_t m_next = 0;
    Key m_previous = 0;
};

// Orders the records by their numbers as texts.
class TextOrdering : public Ordering {
  public:
    TextOrdering(const std::vector<RecipientRecord>& recipients, bool dedupe,
                 const std::vector<std::string>* rejects, std::size_t run)
        : Ordering(recipients.size()),
          m_recipients(recipients),
          m_dedupe(dedupe),
          m_rejects(rejects),
          m_left(recipients.size()),
          m_numberSort(m_byNumber, ByPhone{&recipients}, run),
          m_listSort(m_sorted, {}, run) {}

  private:
    enum class Phase { Index, Sort, Dedupe, Listed, SortListed, Merge, Done };

    // The recipients by number; the sort is stable, so equal numbers stay in grid order.
    struct ByPhone {
        const std::vector<RecipientRecord>* recipients;
        bool operator()(std::uint32_t a, std::uint32_t b) const {
            return (*recipients)[a].m_strPhone < (*recipients)[b].m_strPhone;
        }
    };

    std::string_view Phone(std::size_t i) const { return m_recipients[m_byNumber[i]].m_strPhone; }

    bool Phases(std::size_t& work) override {
        const std::size_t n = m_recipients.size();
        switch (m_phase) {
            case Phase::Index:
                if (m_byNumber.empty()) m_byNumber.reserve(n);
                if (Pass(m_next, n, work, [&](std::size_t i) {
                        m_byNumber.push_back(static_cast<std::uint32_t>(i));
                    })) {
                    Next(Phase::Sort);
                }
                return false;
            case Phase::Sort:
                if (m_numberSort.Step(work)) {
                    Next(m_dedupe ? Phase::Dedupe : Phase::Listed);
                    // Each record after the first is compared with the one before it.
                    if (m_dedupe) m_next = 1;
                }
                return false;
            case Phase::Dedupe:
                if (Pass(m_next, n, work, [&](std::size_t i) {
                        if (Phone(i) == Phone(i - 1)) {
                            m_keep[m_byNumber[i]] = 0;
                            --m_left;
                        }
                    })) {
                    m_order.duplicates = static_cast<int>(n - m_left);
                    Next(Phase::Listed);
                }
                return false;
            case Phase::Listed: {
                if (m_rejects == nullptr || m_rejects->empty() || m_left == 0) break;
                const std::size_t m = m_rejects->size();
                if (m_sorted.empty()) m_sorted.reserve(m);
                if (Pass(m_next, m, work,
                         [&](std::size_t i) { m_sorted.emplace_back((*m_rejects)[i]); })) {
                    Next(Phase::SortListed);
                }
                return false;
            }
            case Phase::SortListed:
                if (m_listSort.Step(work)) Next(Phase::Merge);
                return false;
            case Phase::Merge:
                // One merge pass: every kept record whose number is listed goes, however often
                // it occurs in the grid or on the lists.
                if (m_j < m_sorted.size() &&
                    !Pass(m_next, n, work, [&](std::size_t i) { Merge(i); })) {
                    return false;
                }
                break;
            case Phase::Done:
                return true;
        }
        m_phase = Phase::Done;
        std::vector<std::uint32_t>().swap(m_byNumber);
        std::vector<std::string_view>().swap(m_sorted);
        return true;
    }

    void Next(Phase phase) {
        m_phase = phase;
        m_next = 0;
    }

    void Merge(std::size_t i) {
        if (m_j >= m_sorted.size()) return;
        const std::uint32_t index = m_byNumber[i];
        if (!m_keep[index]) return;
        DropListed(m_sorted, std::string_view(m_recipients[index].m_strPhone), index);
    }

    const std::vector<RecipientRecord>& m_recipients;
    bool m_dedupe;
    const std::vector<std::string>* m_rejects;
    std::size_t m_left;  // records no duplicate
    std::vector<std::uint32_t> m_byNumber;
    std::vector<std::string_view> m_sorted;  // the listed numbers
    SteppedSort<std::uint32_t, ByPhone> m_numberSort;
    SteppedSort<std::string_view> m_listSort;
    Phase m_phase = Phase::Index;
    std::size_t m_next = 0;
};

}  // namespace

// The bytes of the numbers are read first; then the ordering they allow runs.
class SendOrderSteps::Work {
  public:
    Work(const std::vector<RecipientRecord>& recipients, bool dedupe,
         const std::vector<std::string>* rejects, bool byText, std::size_t run)
        : m_recipients(recipients),
          m_dedupe(dedupe),
          m_rejects(rejects),
          m_byText(byText),
          m_run(run) {}

    bool Step(std::size_t& work) {
        if (!m_ordering) {
            const std::size_t n = m_recipients.size();
            if (!Pass(m_next, n, work, [&](std::size_t i) { Scan(m_recipients[i]); })) {
                return false;
            }
            if (n == 0) {
                m_empty = true;
                return true;
            }
            Choose();
        }
        return m_ordering->Step(work);
    }
    bool Done() const { return m_empty || (m_ordering && m_ordering->Done()); }
    SendOrder Take() { return m_empty ? SendOrder{} : m_ordering->Take(); }

  private:
    void Scan(const RecipientRecord& r) {
        m_alphabet.length = std::max(m_alphabet.length, r.m_strPhone.size());
        for (const char c : r.m_strPhone) m_used[static_cast<unsigned char>(c)] = true;
    }

    void Choose() {
        const std::size_t n = m_recipients.size();
        Rank(m_used, m_alphabet);
        const int indexBits = std::bit_width(static_cast<std::uint64_t>(n - 1));
        if (!m_byText && m_alphabet.codeBits + indexBits <= 64) {
            m_ordering = std::make_unique<KeyOrdering<std::uint64_t>>(
                m_recipients, m_dedupe, m_rejects, m_alphabet, indexBits, m_run);
        } else if (!m_byText && m_alphabet.codeBits + indexBits <= 128) {
            m_ordering = std::make_unique<KeyOrdering<Wide>>(m_recipients, m_dedupe, m_rejects,
                                                             m_alphabet, indexBits, m_run);
        } else {
            m_ordering = std::make_unique<TextOrdering>(m_recipients, m_dedupe, m_rejects, m_run);
        }
    }

    const std::vector<RecipientRecord>& m_recipients;
    bool m_dedupe;
    const std::vector<std::string>* m_rejects;
    bool m_byText;
    std::size_t m_run;
    Alphabet m_alphabet;
    std::array<bool, 256> m_used{};
    std::size_t m_next = 0;
    bool m_empty = false;
    std::unique_ptr<Ordering> m_ordering;
};

SendOrderSteps::SendOrderSteps(const std::vector<RecipientRecord>& recipients, bool dedupe,
                               const std::vector<std::string>* rejects, bool byText,
                               std::size_t run)
    : m_work(std::make_unique<Work>(recipients, dedupe, rejects, byText, run)) {}

SendOrderSteps::~SendOrderSteps() = default;

bool SendOrderSteps::Step(std::size_t work) {
    std::size_t left = std::max<std::size_t>(work, 1);
    while (left > 0) {
        if (m_work->Step(left)) return true;
    }
    return m_work->Done();
}

bool SendOrderSteps::StepUntil(std::chrono::steady_clock::time_point until) {
    while (!Step(kPiece)) {
        if (std::chrono::steady_clock::now() >= until) return false;
    }
    return true;
}

bool SendOrderSteps::Done() const { return m_work->Done(); }

SendOrder SendOrderSteps::Take() { return m_work->Take(); }

}  // namespace pellora
