/*
 * Fills a grid model with a preview of the send list in three steps. BeginSendPreview clears the
 * grid, sizes it to one header row plus one row per message, and writes the column headers.
 * WriteSendPreviewRows fills the data rows for a range of list indices, and EndSendPreview colours
 * the columns. Types 1 and 2 get an extra subject column, which moves the body and time one column
 * to the right. WriteSendPreview runs the steps in that order over the whole list; Begin must come
 * first because it sets the counts the others write into.
 */
#include "client/send/send_preview.h"

#include <algorithm>
#include <string>
#include <vector>

#include "client/send/send_text_rules.h"
#include "platform/cp949.h"

namespace pellora {

namespace {

struct Column {
    const char* header;  // UTF-8
    int width;
};

// Only types 1 and 2 count as not SMS; any other value, including an unknown one, takes the
// five-column layout.
bool IsSms(int msgType) { return msgType != 1 && msgType != 2; }

}  // namespace

void BeginSendPreview(GridModel& grid, std::size_t rows, int msgType) {
    // Headers are UTF-8 literals and are converted to CP949 when written; the static tables are
    // built once, on the first call.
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
    // Row 0 is the header, so rows data rows need rows + 1 grid rows.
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
    // Clamps the range to the list; e.g. with 10 items, first 8 and count 5 write only indices 8
    // and 9, into rows 9 and 10.
    const std::size_t end = std::min(list.size(), first + count);
    for (std::size_t t = first; t < end; ++t) {
        const CSendRowItem& item = *list[t];
        const int row = static_cast<int>(t) + 1;
        // Column 0 shows the row's own 1-based number as text.
        grid.SetText(row, 0, std::to_string(row));
        grid.SetText(row, 1, send_rules::PreviewPhone(item.m_strPhone));
        grid.SetText(row, 2, item.m_strCallbackNo);
        if (sms) {
            grid.SetText(row, 3, item.m_strPreview);
            grid.SetText(row, 4, item.m_strSendTime);
        } else {
            grid.SetText(row, 3, item.m_strSubject);
            grid.SetText(row, 4, item.m_strPreview);
            grid.SetText(row, 5, item.m_strSendTime);
        }
    }
}

void EndSendPreview(GridModel& grid, int msgType) {
    // Columns 1 to 3 mean the same in both layouts; only columns 4 and 5 differ by type.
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
