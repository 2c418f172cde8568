#pragma once
// The three picture slots of the MMS compose pane: their paths and sizes and the rules that let a
// picture into a slot.

#include <array>
#include <string>

#include "client/sending/send_build_input.h"

namespace pellora {

/// Number of picture slots.
inline constexpr int kMmsSlotCount = 3;

/// The slots' paths and sizes (slot indexes 0 to 2). Filling goes in slot order; deleting leaves
/// the other slots as they are.
class MmsPictureSlots {
  public:
    /// The endings the file dialog's name test takes after the last dot, letter for letter.
    static constexpr std::array<const char*, 4> kOpenExtensions = {"jpg", "jpeg", "JPG", "JPEG"};
    /// The file dialog's name test: the text after the last dot is exactly jpg, jpeg, JPG or JPEG.
    static bool OpenNameAccepted(const std::string& path);
    /// The file dialog's filter (toolkit form, its patterns matched as written): the pictures
    /// OpenNameAccepted takes, then every file.
    static std::string OpenFilter();
    /// The drop's name test: the full path contains .jpg, .jpeg, .JPG or .JPEG anywhere.
    static bool DropNameAccepted(const std::string& path);

    /// The box text (UTF-8) that refuses a chosen file for slot, or nullptr when it may go in
    /// (readable: the path can be opened for reading).
    const char* OpenRefusal(int slot, const std::string& path, bool readable) const;
    /// The box text that refuses a drop, or nullptr when it may go in. slot is -1 for a drop
    /// outside the slots; fileCount the number of files dropped (none: nothing to say, but
    /// refused: see DropIgnored).
    const char* DropRefusal(int slot, int fileCount, const std::string& path) const;
    /// True when a drop ends silently: no file in it.
    static bool DropIgnored(int fileCount) { return fileCount == 0; }
    /// The order rule: slot 2 needs slot 1 filled, slot 3 slots 1 and 2.
    bool OrderAllows(int slot) const;

    /// Puts path and size into slot.
    void Fill(int slot, const std::string& path, int width, int height);
    /// Empties slot (path "", size 0 x 0).
    void Clear(int slot);
    /// Empties every slot.
    void Reset();
    /// True when slot holds a path.
    bool Filled(int slot) const;
    /// The slots in slot order.
    const std::array<PictureSlot, 3>& Slots() const { return m_slots; }

  private:
    std::array<PictureSlot, 3> m_slots{};
};

}  // namespace pellora
