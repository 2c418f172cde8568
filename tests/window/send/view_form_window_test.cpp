// The main view's form under the toolkit: options, message types, reset, SMS counter, grid.
#include <dlfcn.h>

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>
#include <utility>

#include "client/view/main_view_ids.h"
#include "client/view/reserve_date_picker.h"
#include "view_fixture.h"

namespace pellora::test {
namespace {

using namespace view_id;

// Adds two helpers to the view fixture. ExpectSetupDefaults checks the form as a freshly made view
// shows it. ChangeEverything moves every option away from that state, so a later check shows which
// action restored it.
class ViewForm : public ViewFixture {
  protected:
    // Every default of the send setup, as the controls show it.
    void ExpectSetupDefaults() {
        EXPECT_TRUE(Checked(kDedupe));
        EXPECT_TRUE(Checked(kOwnReject));
        EXPECT_TRUE(Checked(kImmediate));
        EXPECT_FALSE(Checked(kReserved));
        EXPECT_FALSE(Enabled(kReserveDate));
        EXPECT_FALSE(Enabled(kHour));
        EXPECT_FALSE(Enabled(kMinute));
        // The hour and minute lists have no selection until Reserved is chosen, which selects from
        // the clock's time.
        EXPECT_EQ(Selection(kHour), wxNOT_FOUND);
        EXPECT_EQ(Selection(kMinute), wxNOT_FOUND);
        EXPECT_FALSE(Checked(kSplit));
        EXPECT_EQ(Value(kSplitCount), "");
        EXPECT_FALSE(Enabled(kSplitCount));
        EXPECT_FALSE(Enabled(kSplitInterval));
        EXPECT_EQ(Selection(kSplitInterval), wxNOT_FOUND);
        for (int id : {kCombine1, kCombine2, kCombine3, kCombine4}) EXPECT_FALSE(Checked(id)) << id;
        for (int id : {kCombineList1, kCombineList2, kCombineList3, kCombineList4}) {
            SCOPED_TRACE(::testing::Message() << "control " << id);
            EXPECT_TRUE(Items(id).empty()) << id;
            EXPECT_FALSE(Enabled(id)) << id;
        }
        // The sheet and receiver drop-downs hold only their prompt item, and it is selected.
        EXPECT_EQ(Items(kSheetCombo), std::vector<std::string>{"시트선택"});
        EXPECT_EQ(Selection(kSheetCombo), 0);
        EXPECT_EQ(Items(kReceiverCol), std::vector<std::string>{"수신번호열 선택"});
        EXPECT_EQ(Selection(kReceiverCol), 0);
        EXPECT_EQ(Selection(kDelimiterCombo), 0);
        EXPECT_EQ(Items(kDelimiterCombo),
                  (std::vector<std::string>{"구분자없음", ",", ":", ";", "|", "Tab"}));
        for (int id : {kSheetName, kDelimiter, kSendFrom, kSendTo, kMessage}) {
            SCOPED_TRACE(::testing::Message() << "control " << id);
            EXPECT_EQ(Value(id), "") << id;
        }
        // The SMS counter starts at zero of its 90-byte limit.
        EXPECT_EQ(Label(kByteCount), "0 / 90 byte");
        // The reset must also clear view state that no control shows: the pending send rows and
        // the combined flag.
        EXPECT_TRUE(view->m_listSend.empty());
        EXPECT_FALSE(view->m_bCombined);
        ExpectEmptyGrid();
    }

    // Changes every option away from its default.
    void ChangeEverything() {
        Tick(kDedupe, false);
        Tick(kOwnReject, false);
        // Choosing Reserved enables the date, hour and minute controls, so the reset must disable
        // them again.
        PressRadio(kReserved);
        Tick(kSplit, true);
        Type(kSplitCount, "100");
        Choose(kSplitInterval, 3);
        for (int id : {kCombine1, kCombine2, kCombine3, kCombine4}) Tick(id, true);
        Type(kSheetName, "Sheet1");
        Type(kDelimiter, ",");
        Choose(kDelimiterCombo, 2);
        Type(kSendFrom, "1");
        Type(kSendTo, "5");
        // The message edit is enabled only under SMS, so under LMS or MMS nothing is typed.
        if (Enabled(kMessage)) Type(kMessage, "hello");
        view->m_listSend.push_back(std::make_unique<CSendRowItem>());
        view->m_bCombined = true;
        FillGrid(5);
    }
};

// The callback list stays empty because no login has filled it. The minute list ends at 55 because
// it offers five-minute slots.
TEST_F(ViewForm, StartsWithTheDefaultsOfTheForm) {
    EXPECT_TRUE(Checked(kTypeSms));
    EXPECT_TRUE(Enabled(kMessage));
    EXPECT_TRUE(Items(kCallback).empty());
    EXPECT_EQ(Items(kHour).size(), 24u);
    EXPECT_EQ(Items(kMinute).back(), "55");
    EXPECT_EQ(Items(kSplitInterval).size(), 15u);
    EXPECT_EQ(Label(kBalance), "");
    ExpectSetupDefaults();
}

TEST_F(ViewForm, ResetRestoresEveryDefault) {
    ChangeEverything();
    // These checks confirm the changes took effect, so the defaults seen after the press come from
    // the reset.
    EXPECT_TRUE(Enabled(kHour));
    EXPECT_TRUE(Enabled(kCombineList3));
    Press(kResetSend);
    ExpectSetupDefaults();
    EXPECT_TRUE(Checked(kTypeSms));
}

// Covers all nine from/to pairs, including a switch to the type already chosen. Each switch must
// reset the form just as the reset button does.
TEST_F(ViewForm, TypeSwitchMatrix) {
    const int radios[3] = {kTypeSms, kTypeLms, kTypeMms};
    const char* names[3] = {"SMS", "LMS", "MMS"};
    for (int from = 0; from < 3; ++from) {
        for (int to = 0; to < 3; ++to) {
            SCOPED_TRACE(std::string(names[from]) + " -> " + names[to]);
            PressRadio(radios[from]);
            ASSERT_EQ(view->m_nMsgType, from);
            ChangeEverything();
            // The log is cleared so only the popup actions of the switch itself are compared.
            log.clear();
            PressRadio(radios[to]);

            EXPECT_EQ(view->m_nMsgType, to);
            EXPECT_TRUE(Checked(radios[to]));
            // m_nMsgType is 0 for SMS, 1 for LMS and 2 for MMS. Only the editor of the chosen type
            // is open.
            EXPECT_EQ(view->m_pLMSEditDlg != nullptr, to == 1);
            EXPECT_EQ(view->m_pMMSEditDlg != nullptr, to == 2);
            EXPECT_EQ(Enabled(kMessage), to == 0);
            EXPECT_EQ(Value(kMessage), "");
            ExpectSetupDefaults();
            // The editor chosen again only comes to the front; another one opens anew.
            std::vector<std::string> expected;
            // For example, LMS to MMS expects {"close LMS", "open MMS"}, MMS to MMS expects
            // {"front MMS"}, LMS to SMS expects {"close LMS"}, and SMS to SMS expects an empty
            // log.
            if (from != 0 && from != to) expected.push_back(std::string("close ") + names[from]);
            if (to != 0) {
                expected.push_back((from == to ? "front " : "open ") + std::string(names[to]));
            }
            EXPECT_EQ(log, expected);
        }
    }
}

// Clicks a radio button through the toolkit's own button signal (no pointer needed, so other
// windows on the display cannot get in the way).
void ClickNatively(wxWindow* radio) {
    using Clicked = void (*)(void*);
    // The symbol is looked up at run time among the libraries already loaded. The static keeps the
    // lookup to the first call.
    static const auto clicked =
        reinterpret_cast<Clicked>(dlsym(RTLD_DEFAULT, "gtk_button_clicked"));
    // On failure this ASSERT returns from this helper only, and the calling test goes on.
    ASSERT_NE(clicked, nullptr);
    // GetHandle gives the native widget, which is what the toolkit's click routine takes.
    clicked(radio->GetHandle());
}

// A click on the radio button that is already chosen goes through the toolkit's signal, so the
// view's handler runs and must reset the form.
TEST_F(ViewForm, ClickingTheChosenTypeResetsAllTheSame) {
    FillGrid(3);
    Tick(kDedupe, false);
    ASSERT_TRUE(Checked(kTypeSms));
    ClickNatively(Control<wxRadioButton>(kTypeSms));
    ASSERT_TRUE(Settle());
    ExpectSetupDefaults();
    EXPECT_TRUE(Checked(kTypeSms));

    // The open editor only comes to the front, once per click.
    PressRadio(kTypeLms);
    log.clear();
    // The grid is filled again so that the empty grid seen afterwards comes from this second
    // click's reset.
    FillGrid(3);
    ClickNatively(Control<wxRadioButton>(kTypeLms));
    ASSERT_TRUE(Settle());
    ExpectEmptyGrid();
    EXPECT_EQ(log, std::vector<std::string>{"front LMS"});
    EXPECT_TRUE(Checked(kTypeLms));
}

TEST_F(ViewForm, AnEditorClosingItselfReturnsToSms) {
    PressRadio(kTypeLms);
    ChangeEverything();
    // CloseBox runs DestroyPopup, which calls ResetToSms before PopupClosed. That is why the
    // pointer is null and the type is back to 0.
    Popup(view->m_pLMSEditDlg)->CloseBox();
    EXPECT_EQ(view->m_pLMSEditDlg, nullptr);
    EXPECT_EQ(view->m_nMsgType, 0);
    EXPECT_TRUE(Checked(kTypeSms));
    EXPECT_TRUE(Enabled(kMessage));
    ExpectSetupDefaults();

    // The frame closing the editors at the end does the same.
    PressRadio(kTypeMms);
    view->CloseEditors();
    EXPECT_EQ(view->m_pMMSEditDlg, nullptr);
    EXPECT_TRUE(Checked(kTypeSms));
}

/// The local time of day hour:minute on 14 March 2026.
std::chrono::system_clock::time_point LocalTime(int hour, int minute) {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    // tm_mon counts from 0, so 2 is March.
    local.tm_mon = 2;
    local.tm_mday = 14;
    local.tm_hour = hour;
    local.tm_min = minute;
    // A value of -1 lets mktime decide whether daylight saving applies to that local time.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

TEST_F(ViewForm, TheViewTakesItsTimesFromItsClock) {
    // Made with the time its clock read first.
    const std::vector<RecordingClock::TimePoint> atStart = clock.Readings();
    ASSERT_FALSE(atStart.empty());
    EXPECT_EQ(view->m_timeReserve, std::chrono::system_clock::to_time_t(atStart.front()));

    // Reserved: the hour and the five-minute slot of the time read then.
    struct Case {
        int hour, minute, hourShown, slotShown;
    };
    // The slot is minute / 5. For example, 47 gives 9, 4 gives 0, 5 gives 1 and 59 gives 11, and
    // the hour index equals the hour.
    const Case cases[] = {{9, 47, 9, 9},  {0, 0, 0, 0},     {0, 4, 0, 0},
                          {12, 5, 12, 1}, {12, 55, 12, 11}, {23, 59, 23, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hour << ":" << c.minute);
        // Going back to Immediate first makes each Reserved press a real switch that reads the
        // clock again.
        PressRadio(kImmediate);
        clock.Set(LocalTime(c.hour, c.minute));
        const std::size_t readings = clock.Readings().size();
        PressRadio(kReserved);
        EXPECT_EQ(clock.Readings().size(), readings + 1) << "one reading for the press";
        EXPECT_EQ(Selection(kHour), c.hourShown);
        EXPECT_EQ(Selection(kMinute), c.slotShown);
    }

    // The reset: the date picker starts again from the time read then.
    const RecordingClock::TimePoint later = LocalTime(16, 20) + std::chrono::hours(24 * 40);
    clock.Set(later);
    Press(kResetSend);
    EXPECT_EQ(view->m_timeReserve, std::chrono::system_clock::to_time_t(later));
    EXPECT_EQ(Control<ReserveDatePicker>(kReserveDate)->GetValue(), "2026-04-23");
}

TEST_F(ViewForm, TimingSplitAndPlaceholderOptionsEnableTheirControls) {
    PressRadio(kReserved);
    EXPECT_TRUE(Enabled(kReserveDate));
    EXPECT_TRUE(Enabled(kHour));
    EXPECT_TRUE(Enabled(kMinute));
    PressRadio(kImmediate);
    EXPECT_FALSE(Enabled(kReserveDate));
    EXPECT_FALSE(Enabled(kHour));
    EXPECT_FALSE(Enabled(kMinute));

    Tick(kSplit, true);
    EXPECT_TRUE(Enabled(kSplitCount));
    EXPECT_TRUE(Enabled(kSplitInterval));
    Tick(kSplit, false);
    EXPECT_FALSE(Enabled(kSplitCount));

    Tick(kCombine3, true);
    EXPECT_TRUE(Enabled(kCombineList3));
    // Ticking one combine box enables only its own list.
    EXPECT_FALSE(Enabled(kCombineList1));
    Tick(kCombine3, false);
    EXPECT_FALSE(Enabled(kCombineList3));
}

TEST_F(ViewForm, SmsCounterCutsAtNinetyBytes) {
    // Each of these letters is two bytes in CP949, so 45 of them fill the 90 bytes exactly.
    for (int i = 0; i < 45; ++i) Type(kMessage, "가");
    EXPECT_EQ(Label(kByteCount), "90 / 90 byte");
    // The 46th letter would exceed the limit, so it is refused whole and the text stays as it was.
    Type(kMessage, "가");  // the 46th
    std::string expected;
    for (int i = 0; i < 45; ++i) expected += "가";
    EXPECT_EQ(Value(kMessage), expected);
    EXPECT_EQ(Label(kByteCount), "90 / 90 byte");

    Control<wxTextCtrl>(kMessage)->SetValue("");
    EXPECT_EQ(Label(kByteCount), "0 / 90 byte");
    // In the edit a line break counts one byte, but MessageText gives it as CR LF.
    Type(kMessage, "a\nb");
    EXPECT_EQ(Label(kByteCount), "3 / 90 byte");
    EXPECT_EQ(view->MessageText(), "a\r\nb");

    Control<wxTextCtrl>(kMessage)->SetValue("");
    // The 200-letter insert is cut to the 90 that fit.
    Type(kMessage, std::string(200, 'x'));
    EXPECT_EQ(Value(kMessage), std::string(90, 'x'));
    EXPECT_EQ(Label(kByteCount), "90 / 90 byte");

    // 89 letters and several line breaks: at most 90 counted, each break counting one.
    Control<wxTextCtrl>(kMessage)->SetValue("");
    // The 89 letters plus the first break reach 90, so the remaining breaks and "zz" are dropped.
    Type(kMessage, std::string(89, 'y') + "\n\n\nzz");
    EXPECT_EQ(Value(kMessage), std::string(89, 'y') + "\n");
    EXPECT_EQ(Label(kByteCount), "90 / 90 byte");
}

TEST_F(ViewForm, DeleteRowRemovesTheSelectedRowsWithoutRenumbering) {
    FillGrid(6);
    Press(kDeleteRow);  // no selection: nothing goes
    EXPECT_EQ(Column0().size(), 6u);
    // Display rows are model rows minus one, because model row 0 is the header. Display rows 2 to
    // 4 therefore hold the texts "3", "4" and "5".
    view->m_grid->SelectBlock(2, 0, 4, 1);  // rows 3 to 5
    Press(kDeleteRow);
    EXPECT_EQ(Column0(), (std::vector<std::string>{"1", "2", "6"}));
    EXPECT_EQ(view->m_grid->GetNumberRows(), 3);
}

TEST_F(ViewForm, GridDeleteKeyEmptiesTheCurrentCellAndNothingEdits) {
    FillGrid(3);
    EXPECT_FALSE(view->m_grid->IsEditable());
    // The cursor's display row 1 is model row 2. Only that cell is emptied, and model row 1 stays
    // as FillGrid wrote it.
    view->m_grid->SetGridCursor(1, 1);
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_DELETE;
    key.SetEventObject(view->m_grid);
    view->m_grid->ProcessWindowEvent(key);
    EXPECT_EQ(view->m_grid->Model().Text(2, 1), "");
    EXPECT_EQ(view->m_grid->Model().Text(1, 1), "01012340001");
    EXPECT_EQ(view->m_grid->GetCellValue(0, 1).utf8_string(), "01012340001");
    // The grid shows model row 0 as its column labels.
    EXPECT_EQ(view->m_grid->GetColLabelValue(0).utf8_string(), " 번호 ");
}

TEST_F(ViewForm, PaletteOpensOnceAndComesToTheFront) {
    Press(kSpecialChar);
    Press(kSpecialChar);
    EXPECT_EQ(log, (std::vector<std::string>{"open palette", "front palette"}));
    Popup(view->m_pSpecialCharDlg)->CloseBox();
    EXPECT_EQ(view->m_pSpecialCharDlg, nullptr);
    // The palette is not an editor, so its closing leaves SMS chosen and runs no reset.
    EXPECT_TRUE(Checked(kTypeSms));
}

TEST_F(ViewForm, HundredThousandRowsShowAndDeleteInOnePiece) {
    FillGrid(100000);
    // Scrolling to the last row makes the grid draw that far.
    view->m_grid->MakeCellVisible(99999, 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(view->m_grid->GetNumberRows(), 100000);
    EXPECT_EQ(view->m_grid->GetCellValue(99999, 0).utf8_string(), "100000");
    // Display rows 10 to 89999 are 89990 rows, and 100000 - 89990 leaves 10010. Display row 10
    // then holds the text "90001", the first row after the block.
    view->m_grid->SelectBlock(10, 0, 89999, 0);  // rows 11 to 90000
    Press(kDeleteRow);
    EXPECT_EQ(view->m_grid->GetNumberRows(), 10010);
    EXPECT_EQ(view->m_grid->GetCellValue(10, 0).utf8_string(), "90001");
}

}  // namespace
}  // namespace pellora::test

namespace pellora::test {
namespace {

// A view handed no seam of one kind is not made at all: the constructor names the seam, and the
// frame it was to go into keeps only the view it had.
TEST_F(ViewForm, AViewWithoutOneOfItsSeamsIsNotMadeAndNamesTheSeam) {
    // Each case takes a service set that WithRealSeams made complete and drops one seam from it.
    struct Case {
        const char* name;
        void (*drop)(MainViewServices&);
    };
    const Case cases[] = {
        {"MainViewServices::chooser", [](MainViewServices& s) { s.chooser = nullptr; }},
        {"MainViewServices::http", [](MainViewServices& s) { s.http = nullptr; }},
        {"MainViewServices::sockets", [](MainViewServices& s) { s.sockets = nullptr; }},
        {"MainViewServices::clock", [](MainViewServices& s) { s.clock = nullptr; }},
    };
    // A view whose constructor throws must add no child window to the frame. This count is the
    // baseline for that check.
    const std::size_t children = frame->GetChildren().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainViewServices services = WithRealSeams(MainViewServices{});
        c.drop(services);
        try {
            new CPellora2View(frame, state, boxes, services);
            // This line is reached only if the constructor returned instead of throwing.
            ADD_FAILURE() << "a view was made";
        } catch (const std::invalid_argument& e) {
            // The exception's message must contain the name of the missing seam.
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
        }
        EXPECT_EQ(frame->GetChildren().size(), children);
    }
}

}  // namespace
}  // namespace pellora::test
