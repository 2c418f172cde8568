/*
 * Holds the three picture slots of the compose pane and decides, with a box text, whether a file
 * may go into a slot. The file dialog and a drop use different name tests, but the same order
 * rule, which asks that every earlier slot be filled. Fill, Clear and Reset only store data; the
 * pane that owns the pictures calls them after showing or removing a picture.
 */
#include "client/compose/mms_picture_slots.h"

#include "client/compose/mms_texts.h"

namespace pellora {

bool MmsPictureSlots::OpenNameAccepted(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string ext = path.substr(dot + 1);
    // The comparison is exact and case-sensitive: "Jpg" or "jPeg" is refused.
    for (const char* accepted : kOpenExtensions) {
        if (ext == accepted) return true;
    }
    return false;
}

std::string MmsPictureSlots::OpenFilter() {
    std::string patterns;
    for (const char* ext : kOpenExtensions) {
        if (!patterns.empty()) patterns += ';';
        patterns += std::string("*.") + ext;
    }
    // The result has the form "name|*.jpg;*.jpeg;*.JPG;*.JPEG|" followed by the every-file part.
    return std::string(mms_texts::kOpenFilterName) + "|" + patterns + "|" +
           mms_texts::kOpenFilterAll;
}

bool MmsPictureSlots::DropNameAccepted(const std::string& path) {
    for (const char* ext : {".jpg", ".jpeg", ".JPG", ".JPEG"}) {
        // The drop test searches the whole path, so "shot.jpg.txt" or a folder named "x.jpeg" is
        // accepted as well.
        if (path.find(ext) != std::string::npos) return true;
    }
    return false;
}

bool MmsPictureSlots::OrderAllows(int slot) const {
    // For slot 2, slots 0 and 1 must be filled; a negative slot skips the loop, and the range
    // check below then refuses it.
    for (int before = 0; before < slot && before < kMmsSlotCount; ++before) {
        if (!Filled(before)) return false;
    }
    return slot >= 0 && slot < kMmsSlotCount;
}

const char* MmsPictureSlots::OpenRefusal(int slot, const std::string& path, bool readable) const {
    // The checks run in this order, so an unreadable file is reported before its name, and its
    // name before the order rule.
    if (path.empty() || !readable) return mms_texts::kNoPath;
    if (!OpenNameAccepted(path)) return mms_texts::kUnsupported;
    if (!OrderAllows(slot)) return mms_texts::kOutOfOrder;
    return nullptr;
}

const char* MmsPictureSlots::DropRefusal(int slot, int fileCount, const std::string& path) const {
    // The range comes first, so a drop outside the slots is reported as outside even when it holds
    // no file or several files.
    if (slot < 0 || slot >= kMmsSlotCount) return mms_texts::kDropOutside;
    if (fileCount > 1) return mms_texts::kDropMany;
    if (path.empty()) return mms_texts::kDropNoName;
    if (!DropNameAccepted(path)) return mms_texts::kDropNotJpeg;
    if (!OrderAllows(slot)) return mms_texts::kOutOfOrder;
    return nullptr;
}

void MmsPictureSlots::Fill(int slot, const std::string& path, int width, int height) {
    if (slot < 0 || slot >= kMmsSlotCount) return;
    // Fill checks only the range and does not apply the order rule; callers apply that rule first
    // through the refusal checks.
    m_slots[static_cast<std::size_t>(slot)] = PictureSlot{path, width, height};
}

void MmsPictureSlots::Clear(int slot) { Fill(slot, "", 0, 0); }

void MmsPictureSlots::Reset() { m_slots = {}; }

bool MmsPictureSlots::Filled(int slot) const {
    if (slot < 0 || slot >= kMmsSlotCount) return false;
    return !m_slots[static_cast<std::size_t>(slot)].path.empty();
}

}  // namespace pellora
