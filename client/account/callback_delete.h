#pragma once
// The delete loop of the callback-number dialog: every ticked number is asked about and, on
// Yes, deleted on the server and removed from the list.

#include <functional>
#include <string>

#include "platform/message_box.h"

namespace pellora {

/// The rows of the callback-number list as the delete loop sees them.
class CallbackRows {
  public:
    virtual ~CallbackRows() = default;
    /// Number of rows.
    virtual int Count() const = 0;
    /// Whether row i is ticked.
    virtual bool IsTicked(int i) const = 0;
    /// The number of row i (CP949).
    virtual std::string Number(int i) const = 0;
    /// Removes row i; the rows below move up.
    virtual void Remove(int i) = 0;
};

/// How a delete run ended.
enum class CallbackDeleteOutcome {
    Deleted,  ///< at least one number was deleted ("삭제 되었습니다.!")
    None,     ///< nothing was deleted ("삭제할 데이터가 없습니다!")
    Failed,  ///< a delete request failed; the run stopped ("서버와의 통신이 원활하지 않습니다.")
};

/// Visits the rows from the top. For a ticked row asks "<number>을 삭제 하시겠습니까?" (Yes/No);
/// Yes sends the delete request: on failure the communication box ends the run at once, on
/// success the row goes and the row moving into its place is visited next. No keeps the row.
/// Ends with the result box. box holds the owner of every box; deleteNumber sends the request
/// for one number and tells whether it succeeded.
CallbackDeleteOutcome RunCallbackDelete(
    CallbackRows& rows, MessageBoxService& boxes, const BoxRequest& box,
    const std::function<bool(const std::string&)>& deleteNumber);

}  // namespace pellora
