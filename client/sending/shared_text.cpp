/*
 * Implements a reference-counted immutable text. One allocation holds an atomic owner count and
 * the size, followed by the bytes. Copies share the block and raise the count, moves hand the
 * pointer over, and Release frees the block when the last owner drops it.
 */
#include "client/sending/shared_text.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace pellora {

// The block's header; the bytes follow it.
struct SharedText::Block {
    std::atomic<std::uint32_t> owners;
    std::uint32_t size;

    // The bytes live directly after the header, in the same allocation.
    char* Bytes() { return reinterpret_cast<char*>(this + 1); }
};

SharedText::SharedText(std::string_view text) {
    // An empty text allocates nothing, which is why empty() just tests m_block.
    if (text.empty()) return;
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("SharedText: text too long");
    }
    void* memory = ::operator new(sizeof(Block) + text.size());
    // The count starts at 1 for the text being built.
    m_block = new (memory) Block{{1}, static_cast<std::uint32_t>(text.size())};
    std::memcpy(m_block->Bytes(), text.data(), text.size());
}

SharedText::SharedText(const SharedText& other) noexcept : m_block(other.m_block) {
    // A relaxed increment suffices because the source still holds the block while it is copied.
    if (m_block != nullptr) m_block->owners.fetch_add(1, std::memory_order_relaxed);
}

SharedText& SharedText::operator=(const SharedText& other) noexcept {
    Block* const block = other.m_block;
    // Taking the new reference before Release keeps a self-assignment from freeing the block it is
    // about to keep.
    if (block != nullptr) block->owners.fetch_add(1, std::memory_order_relaxed);
    Release();
    m_block = block;
    return *this;
}

SharedText& SharedText::operator=(SharedText&& other) noexcept {
    if (this != &other) {
        Release();
        m_block = other.m_block;
        other.m_block = nullptr;
    }
    return *this;
}

SharedText::~SharedText() { Release(); }

std::string_view SharedText::View() const noexcept {
    if (m_block == nullptr) return {};
    return {m_block->Bytes(), m_block->size};
}

void SharedText::Release() noexcept {
    if (m_block == nullptr) return;
    // acq_rel makes every other owner's use visible to the last one before it destroys the block.
    if (m_block->owners.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        m_block->~Block();
        ::operator delete(m_block);
    }
    m_block = nullptr;
}

}  // namespace pellora
