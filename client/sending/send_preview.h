#pragma once
// The preview of the send list in the grid.

#include <cstddef>
#include <string>

#include "client/recipients/grid_model.h"
#include "client/sending/send_list.h"

namespace pellora {

/// Replaces the grid's content with the preview of list for message type msgType: the SMS
/// preview (5 columns) or the LMS and MMS preview (6 columns), header row and one row per item,
/// with their widths and colours.
void WriteSendPreview(GridModel& grid, const SendList& list, int msgType);

/// The text column of item's preview row: its m_strPreview when it holds one, else its
/// message with each LF shown as two blanks.
std::string PreviewText(const CSendRowItem& item);

/// The same preview written in steps: Begin lays out the grid for rows items, Rows writes the
/// rows of items first to first + count - 1 (from 0) of list, End colours the columns.
void BeginSendPreview(GridModel& grid, std::size_t rows, int msgType);
void WriteSendPreviewRows(GridModel& grid, const SendList& list, std::size_t first,
                          std::size_t count, int msgType);
void EndSendPreview(GridModel& grid, int msgType);

/// Colours of the preview's data columns.
inline constexpr GridColour kPreviewPhoneColour{234, 234, 243};
inline constexpr GridColour kPreviewCallbackColour{196, 255, 196};
inline constexpr GridColour kPreviewTextColour{255, 223, 255};
inline constexpr GridColour kPreviewTimeColour{232, 232, 244};

}  // namespace pellora
