#pragma once
// The send records of the send connection: text fields each followed by 0x04, the last by 0x02.

#include <string>

#include "client/sending/send_row_item.h"
#include "client/shell/shared_state.h"

namespace pellora {

/// Number of filled picture positions of an MMS record: 3 when all three paths are set, 2 when
/// positions 1 and 2 are set, else 1.
int FilledPicturePositions(const SharedState& state);

/// The picture name of position p (1 to 3): id + "_" + stamp + "_0p.jpg".
std::string PictureName(const std::string& id, const std::string& stamp, int position);

/// Appends the record of item for message type msgType (0 SMS 12 fields, 1 LMS 13, 2 MMS 22)
/// with the record values of state and the run's stamp (MMS picture names).
void AppendSendRecord(std::string& out, const CSendRowItem& item, int msgType,
                      const SharedState& state, const std::string& stamp);

/// The record alone.
std::string FormatSendRecord(const CSendRowItem& item, int msgType, const SharedState& state,
                             const std::string& stamp);

}  // namespace pellora
