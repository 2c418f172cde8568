/*
 * Lays out the send list's preview in a grid model. BeginSendPreview clears the grid, sizes it to
 * one header row plus a row per item, and sets the columns of the message type.
 * WriteSendPreviewRows fills any range of data rows, and EndSendPreview colours the data columns.
 * WriteSendPreview runs the three in that order over the whole list. A stepped caller must
 * likewise begin first and end last.
 */
#include "client/sending/send_preview.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "client/form/message_type.h"
#include "client/sending/send_text_rules.h"
#include "platform/cp949.h"

namespace pellora {

namespace {

struct Column {
    const char* header;  // UTF-8
    int width;
};

// Any type other than LMS and MMS gets the five-column SMS layout, so an unknown msgType is shown
// as SMS.
bool IsSms(int msgType) { return msgType != kMsgLms && msgType != kMsgMms; }

}  // namespace

std::string PreviewText(const CSendRowItem& item) {
    if (!item.m_strPreview.empty()) return item.m_strPreview.Str();
    return send_rules::LfToBlanks(item.m_strMessage);
}

void BeginSendPreview(GridModel& grid, std::size_t rows, int msgType) {
    static const std::vector<Column> smsColumns = {{" 번 호 ", 50},
                                                   {" 수신번호 ", 100},
                                                   {" 회신번호 ", 100},
                                                   {" 내 용 ", 400},
                                                   {" 예약일자 ", 200}};
    static const std::vector<Column> longColumns = {{" 번 호 ", 50},     {" 수신번호 ", 100},
                                                    {" 회신번호 ", 100}, {" 제 목 ", 100},
                                                    {" 내 용 ", 400},    {" 예약일자 ", 200}};
    const std::vector<Column>& columns = IsSms(msgType) ? smsColumns : longColumns;

    grid.Clear();
    // Row 0 is the header, so item t of the list lands on grid row t + 1.
    grid.SetRowCount(static_cast<int>(rows) + 1);
    grid.SetColumnCount(static_cast<int>(columns.size()));
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const int column = static_cast<int>(c);
        grid.SetColumnWidth(column, columns[c].width);
        grid.SetText(0, column, cp949::FromUtf8(columns[c].header));
        grid.SetBackground(0, column, kHeaderBackground);
    }
}

void WriteSendPreviewRows(GridModel& grid, const SendList& list, std::size_t first,
                          std::size_t count, int msgType) {
    const bool sms = IsSms(msgType);
    // end is clamped to the list: first 90 and count 20 on a list of 100 write items 90 to 99 as
    // rows 91 to 100.
    const std::size_t end = std::min(list.size(), first + count);
    for (std::size_t t = first; t < end; ++t) {
        const CSendRowItem& item = *list[t];
        const int row = static_cast<int>(t) + 1;
        const std::string number = std::to_string(row);
        const std::string phone = send_rules::PreviewPhone(item.m_strPhone);
        const std::string text = PreviewText(item);
        if (sms) {
            const std::array<std::string_view, 5> cells = {number, phone, item.m_strCallbackNo,
                                                           text, item.m_strSendTime};
            grid.SetRowTexts(row, cells);
        } else {
            const std::array<std::string_view, 6> cells = {
                number, phone, item.m_strCallbackNo, item.m_strSubject, text, item.m_strSendTime};
            grid.SetRowTexts(row, cells);
        }
    }
}

void EndSendPreview(GridModel& grid, int msgType) {
    // Columns 1 to 3 match in both layouts; column 4 is the send time for SMS but the text for LMS
    // and MMS, whose time sits in column 5.
    grid.SetColumnBackground(1, kPreviewPhoneColour);
    grid.SetColumnBackground(2, kPreviewCallbackColour);
    grid.SetColumnBackground(3, kPreviewTextColour);
    if (IsSms(msgType)) {
        grid.SetColumnBackground(4, kPreviewTimeColour);
    } else {
        grid.SetColumnBackground(4, kPreviewTextColour);
        grid.SetColumnBackground(5, kPreviewTimeColour);
    }
}

void WriteSendPreview(GridModel& grid, const SendList& list, int msgType) {
    BeginSendPreview(grid, list.size(), msgType);
    WriteSendPreviewRows(grid, list, 0, list.size(), msgType);
    EndSendPreview(grid, msgType);
}

}  // namespace pellora
