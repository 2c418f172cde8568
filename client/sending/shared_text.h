#pragma once
// An immutable text that copies share: one pointer wide, its bytes in one counted block.

#include <cstddef>
#include <string>
#include <string_view>

namespace pellora {

/// A text whose copies share one block of its bytes, so that the messages of a send list hold
/// a text common to many of them once. The empty text holds no block. Copies may be used and
/// dropped from several threads.
class SharedText {
  public:
    /// The empty text.
    SharedText() noexcept = default;
    /// A text holding a copy of text's bytes.
    SharedText(std::string_view text);  // NOLINT(google-explicit-constructor)
    SharedText(const std::string& text) : SharedText(std::string_view(text)) {}  // NOLINT
    SharedText(const char* text) : SharedText(std::string_view(text)) {}         // NOLINT
    SharedText(const SharedText& other) noexcept;
    SharedText(SharedText&& other) noexcept : m_block(other.m_block) { other.m_block = nullptr; }
    SharedText& operator=(const SharedText& other) noexcept;
    SharedText& operator=(SharedText&& other) noexcept;
    ~SharedText();

    /// The bytes.
    std::string_view View() const noexcept;
    operator std::string_view() const noexcept { return View(); }  // NOLINT
    /// A std::string copy of the bytes.
    std::string Str() const { return std::string(View()); }
    /// Number of bytes.
    std::size_t size() const noexcept { return View().size(); }
    /// No bytes.
    bool empty() const noexcept { return m_block == nullptr; }
    /// True when both are the same text (the same bytes).
    friend bool operator==(const SharedText& a, std::string_view b) noexcept {
        return a.View() == b;
    }

  private:
    struct Block;

    void Release() noexcept;

    Block* m_block = nullptr;
};

}  // namespace pellora
