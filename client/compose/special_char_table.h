#pragma once
// The symbols of the special-character palettes: one table shared by every palette.

#include <array>
#include <cstddef>
#include <string>

namespace pellora {

/// One symbol button: its control id, the bitmap it shows and the symbol it types.
struct SpecialCharSymbol {
    int controlId;  ///< the button's control id
    char bytes[3];  ///< the symbol's two CP949 bytes, lead byte first, and a terminating zero
};

/// Number of symbol buttons in a palette (8 rows of 10).
inline constexpr std::size_t kSpecialCharCount = 80;
/// Rows and columns of the palette's grid.
inline constexpr int kSpecialCharRows = 8;
inline constexpr int kSpecialCharColumns = 10;
/// Bitmap id of the first button; button i shows bitmap kSpecialCharFirstBitmap + i.
inline constexpr int kSpecialCharFirstBitmap = 180;

/// The symbols in button order (row by row, left to right).
const std::array<SpecialCharSymbol, kSpecialCharCount>& SpecialCharSymbols();

/// The index of the button with that control id, or -1 when no button has it.
int SpecialCharIndex(int controlId);

/// The symbol of button index as CP949 bytes (two bytes, no terminator).
std::string SpecialCharBytes(std::size_t index);

}  // namespace pellora
