#pragma once
// The send order of a build worked out in steps of bounded work.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/sending/recipient_record.h"
#include "client/sending/send_order.h"
#include "client/sending/stepped_sort.h"

namespace pellora {

/// Works out the send order that OrderRecipients gives (the same positions and counts) in
/// steps, so that the caller can give the event loop back between them. The recipients and the
/// reject numbers must stay untouched until the order was taken.
class SendOrderSteps {
  public:
    /// Items of work a step by time does between two looks at the clock.
    static constexpr std::size_t kPiece = 16384;

    /// The order of recipients (in m_nSeq order) with dedupe and rejects (null when the lists
    /// are not applied). byText sorts the numbers as texts even where compact keys would do;
    /// run is the run length of the sorts.
    SendOrderSteps(const std::vector<RecipientRecord>& recipients, bool dedupe,
                   const std::vector<std::string>* rejects, bool byText = false,
                   std::size_t run = SteppedSort<std::uint32_t>::kRun);
    ~SendOrderSteps();
    SendOrderSteps(const SendOrderSteps&) = delete;
    SendOrderSteps& operator=(const SendOrderSteps&) = delete;

    /// Works for about work items (a record read, sorted, compared or placed; at least one);
    /// true when the order is known.
    bool Step(std::size_t work);
    /// Works until the order is known or until the clock passes until (after one piece at
    /// least); true when the order is known.
    bool StepUntil(std::chrono::steady_clock::time_point until);
    /// The order is known.
    bool Done() const;
    /// The order, once known (it is moved out).
    SendOrder Take();

    /// The work of one order, as the steps see it.
    class Work;

  private:
    std::unique_ptr<Work> m_work;
};

}  // namespace pellora
