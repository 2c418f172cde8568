// The send-list build: its checks, counts, range, schedule, limits, placeholders and preview.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "client/sending/send_preview.h"
#include "client/sending/send_preview_rows.h"
#include "send_build_fixture.h"

namespace pellora {
namespace {

using test::BuildFixture;
using test::FakeEditor;

// Converts a UTF-8 literal to CP949, the encoding in which the form, grid and list items hold
// their texts.
std::string K(const char* utf8) { return cp949::FromUtf8(utf8); }

// The expected text of the build's final box. The counts are rows read, duplicates removed,
// rejected, bad numbers and items left; CountsAddUpOnRandomGrids shows the first equals the sum of
// the other four.
std::string Summary(int total, int dup, int rejected, int bad, int items) {
    return "총 데이터 [" + std::to_string(total) + "] 건\n중복제거 [" + std::to_string(dup) +
           "] 건\n수신거부 [" + std::to_string(rejected) + "] 건\n번호형식오류 [" +
           std::to_string(bad) + "] 건\n전송할 데이터 [" + std::to_string(items) + "] 건";
}

// Each case breaks one input of the fixture's otherwise valid form. The build must stop with
// exactly one error box, owned by the view. It must also empty a list left from before, leave grid
// and controls alone, and leave the combined flag unset.
TEST(SendBuild, EveryFailedCheckShowsItsBoxAndLeavesTheListEmpty) {
    struct Case {
        const char* name;
        void (*change)(BuildFixture&);
        const char* box;
    };
    const Case cases[] = {
        {"receiver prompt", [](BuildFixture& f) { f.form.receiverColumn = 0; },
         "수신번호열 를 선택해주세요."},
        {"receiver none", [](BuildFixture& f) { f.form.receiverColumn = -1; },
         "수신번호열 를 선택해주세요."},
        {"no callback", [](BuildFixture& f) { f.form.callbackSelection = -1; },
         "회신번호를 확인해주세요."},
        {"empty callback", [](BuildFixture& f) { f.form.callbackText = "\x04"; },
         "회신번호를 확인해주세요."},
        {"combine prompt",
         [](BuildFixture& f) {
             // A ticked placeholder whose column text is still the prompt fails the same way as
             // one with no text at all (next case).
             f.form.combine[2] = true;
             f.form.combineText[2] = K("열선택");
         },
         "메세지조합기능를 확인해주세요."},
        {"combine empty", [](BuildFixture& f) { f.form.combine[3] = true; },
         "메세지조합기능를 확인해주세요."},
        {"split count 0",
         [](BuildFixture& f) {
             // A split needs a count above zero even when the interval is set.
             f.form.split = true;
             f.form.splitInterval = "10";
             f.form.splitCount = "0";
         },
         "분할전송을 확인해주세요."},
        {"split no interval",
         [](BuildFixture& f) {
             f.form.split = true;
             f.form.splitCount = "5";
         },
         "분할전송을 확인해주세요."},
        {"range from 0", [](BuildFixture& f) { f.form.sendFrom = "0"; },
         "전송범위지정을 확인해주세요."},
        {"range to empty", [](BuildFixture& f) { f.form.sendTo = ""; },
         "전송범위지정을 확인해주세요."},
        {"range from text", [](BuildFixture& f) { f.form.sendFrom = "x1"; },
         "전송범위지정을 확인해주세요."},
        {"sms empty", [](BuildFixture& f) { f.form.smsText = ""; }, "전송메세지를 입력해주세요."},
        {"lms closed", [](BuildFixture& f) { f.form.msgType = 1; },
         "LMS 문자 편집창을 실행해 주세요!"},
        {"mms closed", [](BuildFixture& f) { f.form.msgType = 2; },
         "[MMS] 문자 편집창을 실행해 주세요!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildFixture f;
        f.Row("01011112222");
        // A stale item shows that a failed check clears the list rather than keeping the old one.
        f.list.push_back(std::make_unique<CSendRowItem>());  // a list built before
        c.change(f);
        EXPECT_EQ(f.Build(), SendBuildOutcome::CheckFailed);
        ASSERT_EQ(f.boxes.Boxes().size(), 1u);
        EXPECT_EQ(f.LastBox(), c.box);
        EXPECT_EQ(f.boxes.Boxes()[0].caption, "알림");
        EXPECT_EQ(f.boxes.Boxes()[0].icon, BoxIcon::Error);
        EXPECT_EQ(f.boxes.Boxes()[0].owner, "view");
        EXPECT_TRUE(f.list.empty());
        EXPECT_EQ(f.grid.Text(1, 1), "01011112222") << c.name;  // the grid is untouched
        EXPECT_FALSE(f.controls.disabledOnce);
        EXPECT_FALSE(f.combined);
    }
}

TEST(SendBuild, EditorChecksOfLmsAndMms) {
    struct Case {
        int type;
        bool bodyEdited;
        std::string body;
        bool picture;
        const char* box;
    };
    // An unedited body fails like an empty one, whatever text the editor holds.
    const Case cases[] = {
        {1, false, "body", false, " [LMS] 전송메세지를 입력해주세요."},
        {1, true, "", false, " [LMS] 전송메세지를 입력해주세요."},
        {2, true, "body", false, " [MMS] 사진을 선택해주세요."},
        {2, false, "body", true, " [MMS] 전송메세지를 입력해주세요."},
        {2, true, "", true, " [MMS] 전송메세지를 입력해주세요."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << ", edited " << c.bodyEdited
                                          << ", body '" << c.body << "', picture " << c.picture);
        BuildFixture f;
        f.Row("01011112222");
        f.form.msgType = c.type;
        FakeEditor editor;
        editor.bodyEdited = c.bodyEdited;
        editor.body = c.body;
        // The picture sits in the second editor slot but is expected in m_strImagePath1, so
        // pictures are packed from the first path.
        if (c.picture) editor.slots[1] = {"/tmp/b.jpg", 10, 20};
        // A leftover third path shows the MMS build empties the stored picture settings before any
        // check can fail.
        f.state.m_strImagePath3 = "/old.jpg";
        EXPECT_EQ(f.Build(&editor, &editor), SendBuildOutcome::CheckFailed);
        EXPECT_EQ(f.LastBox(), c.box);
        if (c.type == 2) {
            EXPECT_EQ(f.state.m_strImagePath3, "");  // the picture settings were emptied first
            EXPECT_EQ(f.state.m_strImagePath1, c.picture ? "/tmp/b.jpg" : "");
        }
    }
}

TEST(SendBuild, AStandingPreviewRefusesASecondBuildAndKeepsTheList) {
    BuildFixture f;
    f.Row("01011112222");
    f.Row("01011113333");
    ASSERT_EQ(f.Build(), SendBuildOutcome::Built);  // no placeholder: the guard is set anyway
    EXPECT_TRUE(f.combined);
    // Kept to show the refused build does not recompute the estimate.
    const int estimate = f.estimatedBytes;
    EXPECT_EQ(f.Build(), SendBuildOutcome::Refused);
    EXPECT_EQ(f.LastBox(), "전송메시지를 다시 세팅해 주세요.!");
    EXPECT_EQ(f.list.size(), 2u);
    EXPECT_EQ(f.estimatedBytes, estimate);

    // While a run's connection exists the build does nothing at all.
    f.combined = false;
    // Emptied so any box from the ignored build would show.
    f.boxes.Clear();
    EXPECT_EQ(f.Build(nullptr, nullptr, true), SendBuildOutcome::Ignored);
    EXPECT_TRUE(f.boxes.Boxes().empty());
    EXPECT_EQ(f.list.size(), 2u);
}

TEST(SendBuild, HeaderOnlyGridGivesZeroCounts) {
    BuildFixture f;
    // The fixture grid has only its header row, so no data row is read.
    EXPECT_EQ(f.Build(), SendBuildOutcome::Built);
    EXPECT_EQ(f.LastBox(), Summary(0, 0, 0, 0, 0));
    EXPECT_EQ(f.boxes.Boxes().back().caption, " 발송데이터 확인!");
    EXPECT_EQ(f.boxes.Boxes().back().icon, BoxIcon::None);
    EXPECT_TRUE(f.list.empty());
    // The range's end is written back as the number of items when it exceeds them (100 becomes 10
    // in the range test); with no items it is "0".
    EXPECT_EQ(f.controls.sendTo, "0");
    EXPECT_TRUE(f.controls.buttonsEnabled);
}

TEST(SendBuild, NumberRulesAndThePreviewPhoneForm) {
    BuildFixture f;
    f.Row("0101234567");        // 10 bytes: valid, 3-3-4
    f.Row("01012345678");       // 11 bytes: 3-4-4
    f.Row("010-1234-5678");     // 13 bytes: valid, unchanged
    f.Row("0101234");           // 7 bytes: bad
    f.Row("0101234567890123");  // 16 bytes: bad
    f.Row("0101234\t567");      // a control byte: bad
    f.Row("");                  // empty: bad
    f.Row(" 01012345");         // 9 bytes with a blank: valid as held
    ASSERT_EQ(f.Build(), SendBuildOutcome::Built);
    // Four rows fail: 7 and 16 bytes, a tab, and empty. Lengths from 9 to 13 bytes pass.
    EXPECT_EQ(f.LastBox(), Summary(8, 0, 0, 4, 4));
    EXPECT_EQ(f.Phones(), (std::vector<std::string>{"0101234567", "01012345678", "010-1234-5678",
                                                    " 01012345"}));
    // The preview grid replaces the input grid. A 10-digit number is shown 3-3-4 and an 11-digit
    // one 3-4-4.
    EXPECT_EQ(f.grid.Text(1, 1), "010-123-4567");
    EXPECT_EQ(f.grid.Text(2, 1), "010-1234-5678");
    EXPECT_EQ(f.grid.Text(3, 1), "010-1234-5678");
    // The 9-byte number with a leading blank is shown as held, not reformatted.
    EXPECT_EQ(f.grid.Text(4, 1), " 01012345");
}

TEST(SendBuild, DuplicatesAndRejectLists) {
    struct Case {
        const char* name;
        bool dedupe;
        bool ownReject;
        std::vector<std::string> rejects;
        std::vector<std::string> phones;  // expected, in grid order
        int dup, rejected;
    };
    // Grid: A, B, A, C, A, D.
    const Case cases[] = {
        {"dedupe only",
         true,
         false,
         {"01022222222"},
         {"01011111111", "01022222222", "01033333333", "01044444444"},
         2,
         0},
        {"neither",
         false,
         false,
         {},
         {"01011111111", "01022222222", "01011111111", "01033333333", "01011111111", "01044444444"},
         0,
         0},
        {"dedupe and reject",
         true,
         true,
         {"01011111111", "01044444444", "01099999999"},
         {"01022222222", "01033333333"},
         2,
         2},
        // Every grid occurrence of a listed number goes, with or without dedupe.
        {"reject only",
         false,
         true,
         {"01011111111", "01011111111"},
         {"01022222222", "01033333333", "01044444444"},
         0,
         3},
        {"reject prefix",
         true,
         true,
         {"0101111111", "010111111111"},
         {"01011111111", "01022222222", "01033333333", "01044444444"},
         2,
         0},
    };
    // With dedupe and reject, the later two A rows count as duplicates first, so only the first A
    // and D count as rejected: 2 and 2, leaving B and C. In "reject prefix", numbers one digit
    // shorter or longer reject nothing, so a listed number must match whole.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildFixture f;
        for (const char* phone : {"01011111111", "01022222222", "01011111111", "01033333333",
                                  "01011111111", "01044444444"}) {
            f.Row(phone);
        }
        f.form.dedupe = c.dedupe;
        f.form.ownReject = c.ownReject;
        f.rejects = c.rejects;
        ASSERT_EQ(f.Build(), SendBuildOutcome::Built);
        EXPECT_EQ(f.Phones(), c.phones);
        EXPECT_EQ(f.LastBox(), Summary(6, c.dup, c.rejected, 0, static_cast<int>(c.phones.size())));
        EXPECT_EQ(f.rejectLoads, c.ownReject ? 1 : 0) << c.name;  // not read when unticked
    }
}

TEST(SendBuild, DedupeKeepsTheFirstRowOfANumber) {
    BuildFixture f;
    f.Row("01011111111", "first");
    f.Row("01022222222", "other");
    f.Row("01011111111", "second");
    // Placeholder 1 reads column 2, so each message shows which grid row survived.
    f.Tick(1, 2);
    f.form.smsText = "<@1@>";
    ASSERT_EQ(f.Build(), SendBuildOutcome::Built);
    ASSERT_EQ(f.list.size(), 2u);
    EXPECT_EQ(f.list[0]->m_strMessage, "first");
    EXPECT_EQ(f.list[1]->m_strMessage, "other");
}

TEST(SendBuild, CountsAddUpOnRandomGrids) {
    std::mt19937 random(7);
    for (int round = 0; round < 30; ++round) {
        BuildFixture f;
        // Up to 199 rows. One in ten is the bad "123"; the rest draw from 50 numbers, so repeats
        // are common.
        const int rows = static_cast<int>(random() % 200);
        for (int r = 0; r < rows; ++r) {
            const int kind = static_cast<int>(random() % 10);
            f.Row(kind == 0 ? "123" : "0101000" + std::to_string(1000 + random() % 50));
        }
        // Reject numbers come from 60 values, so some match no row and others match several.
        for (int i = 0; i < 10; ++i)
            f.rejects.push_back("0101000" + std::to_string(1000 + random() % 60));
        f.form.dedupe = random() % 2 == 0;
        ASSERT_EQ(f.Build(), SendBuildOutcome::Built);
        const SendBuildCounts& n = f.builder.LastCounts();
        EXPECT_EQ(n.total, rows);
        // Every row read lands in exactly one of the four outcomes.
        EXPECT_EQ(n.total, n.duplicates + n.rejected + n.bad + n.items);
        // Survivors hold no listed number and, with dedupe, no number twice.
        std::vector<std::string> phones = f.Phones();
        for (const std::string& phone : phones) {
            EXPECT_EQ(std::count(f.rejects.begin(), f.rejects.end(), phone), 0);
        }
        if (f.form.dedupe) {
            std::sort(phones.begin(), phones.end());
            EXPECT_EQ(std::adjacent_find(phones.begin(), phones.end()), phones.end());
        }
    }
}

TEST(SendBuild, RangeCountsPositionsOfTheSendOrder) {
    BuildFixture f;
    // Rejected before the range applies, so it takes no position.
    f.Row("01099999999");  // rejected: takes no position
    for (int i = 0; i < 10; ++i) f.Row("0101111000" + std::to_string(i));
    f.rejects = {"01099999999"};
    f.form.sendFrom = "3";
    f.form.sendTo = "100";
    // The 10 valid rows hold positions 1 to 10. From 3 to 100 keeps positions 3 to 10, eight
    // items, and the first is the third number.
    ASSERT_EQ(f.Build(), SendBuildOutcome::Built);
    EXPECT_EQ(f.controls.sendTo, "10");
    EXPECT_EQ(f.state.m_strRangeTo, "100");  // the copy keeps the entered text
    ASSERT_EQ(f.list.size(), 8u);
    EXPECT_EQ(f.list.front()->m_strPhone, "01011110002");
    EXPECT_EQ(f.list.back()->m_strPhone, "01011110009");
    // Items are renumbered from 1 in the preview, whatever position they held in the range.
    EXPECT_EQ(f.list.front()->m_nPreviewRow, 1);
    EXPECT_EQ(f.controls.progressMax, 8);
    EXPECT_EQ(f.controls.progress, 0);
    // The buttons were disabled during the build and enabled again at its end.
    EXPECT_TRUE(f.controls.disabledOnce);
    EXPECT_TRUE(f.controls.buttonsEnabled);

    BuildFixture g;
    for (int i = 0; i < 5; ++i) g.Row("0101111000" + std::to_string(i));
    g.form.sendFrom = "4";
    // A start after the end gives no items and no change to the end control, but still counts as a
    // completed build.
    g.form.sendTo = "2";
    ASSERT_EQ(g.Build(), SendBuildOutcome::Built);
    EXPECT_TRUE(g.list.empty());
    EXPECT_EQ(g.controls.sendTo, "(unchanged)");
    EXPECT_EQ(g.LastBox(), Summary(5, 0, 0, 0, 0));
}

TEST(SendBuild, SendTimesOfImmediateReservedAndSplitSends) {
    struct Case {
        const char* name;
        int reserve;
        bool split;
        const char* per;
        const char* interval;
        int count;
        std::vector<std::string> times;
    };
    // At 9:00, a split of 2 every 10 minutes gives 9:00, 9:00, 9:10, 9:10, 9:20. Reserved at
    // 23:30, a split of 3 every 60 minutes puts the fourth item at 00:30 on the next day.
    const Case cases[] = {
        {"immediate", 0, false, "", "", 2, {"즉시전송", "즉시전송"}},
        {"reserved", 1, false, "", "", 2, {"2024-05-01 23:30:00", "2024-05-01 23:30:00"}},
        {"split immediate",
         0,
         true,
         "2",
         "10",
         5,
         {"2024-05-01 09:00:00", "2024-05-01 09:00:00", "2024-05-01 09:10:00",
          "2024-05-01 09:10:00", "2024-05-01 09:20:00"}},
        {"split reserved over midnight",
         1,
         true,
         "3",
         "60",
         4,
         {"2024-05-01 23:30:00", "2024-05-01 23:30:00", "2024-05-01 23:30:00",
          "2024-05-02 00:30:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildFixture f;
        f.clock.SetLocal(2024, 5, 1, 9, 0, 0);
        for (int i = 0; i < c.count; ++i) f.Row("0101111000" + std::to_string(i));
        f.form.reserve = c.reserve;
        // The date carries 15:00, but the expected times are 23:30, so only its date is used with
        // the hour and minute texts.
        f.form.reserveDate = test::FixedClock::LocalTime(2024, 5, 1, 15, 0, 0);
        f.form.reserveHour = "23";
        f.form.reserveMinute = "30";
        f.form.split = c.split;
        f.form.splitCount = c.per;
        f.form.splitInterval = c.interval;
        ASSERT_EQ(f.Build(), SendBuildOutcome::Built);
        std::vector<std::string> times;
        for (const auto& item : f.list) times.push_back(cp949::ToUtf8(item->m_strSendTime));
        EXPECT_EQ(times, c.times);
        if (c.reserve) {
            EXPECT_EQ(f.state.m_strReserveDate, "2024-05-01");
            EXPECT_EQ(f.state.m_strReserveHour, "23");
        }
    }
}

TEST(SendBuild, ByteLimitsCountAfterPlaceholdersAndLineBreaks) {
    struct Case {
        const char* name;
        int type;
        std::string title;
        std::string body;
        std::string value;  // of <@1@>
        const char* box;    // nullptr: passes
    };
    // Sixty-four bytes, the longest title that passes.
    const std::string t64(64, 't');
    const Case cases[] = {
        {"sms 89 + CR LF", 0, "", std::string(89, 'a') + "\r\n", "", nullptr},
        {"sms 91", 0, "", std::string(91, 'a'), "", "[SMS] 내용이 90바이트 이상입니다.!"},
        {"sms 45 hangul", 0, "",
         K("가나다라마바사아자차카타파하가나다라마바사아자차카타파하"
           "가나다라마바사아자차카타파하가나다"),
         "", nullptr},
        {"sms 46 hangul", 0, "",
         K("가나다라마바사아자차카타파하가나다라마바사아자차카타파하"
           "가나다라마바사아자차카타파하가나다라"),
         "", "[SMS] 내용이 90바이트 이상입니다.!"},
        {"sms placeholder pushes over", 0, "", std::string(85, 'a') + "<@1@>", "123456",
         "[SMS] 내용이 90바이트 이상입니다.!"},
        {"sms placeholder fits", 0, "", std::string(85, 'a') + "<@1@>", "12345", nullptr},
        {"sms record bytes dropped", 0, "", std::string(90, 'a') + "\x04\x02", "", nullptr},
        {"lms title 64", 1, t64, "b", "", nullptr},
        {"lms title 65", 1, t64 + "x", "b", "", "[LMS] 제목이 64바이트 이상입니다.!"},
        {"lms title by placeholder", 1, std::string(60, 't') + "<@1@>", "b", "12345",
         "[LMS] 제목이 64바이트 이상입니다.!"},
        {"lms title reaching 64 by placeholder", 1, std::string(60, 't') + "<@1@>", "b", "1234",
         nullptr},
        {"lms title reaching 64 by a hangul placeholder", 1, std::string(60, 't') + "<@1@>", "b",
         K("가나"), nullptr},
        {"lms title reaching 65 by a hangul placeholder", 1, std::string(61, 't') + "<@1@>", "b",
         K("가나"), "[LMS] 제목이 64바이트 이상입니다.!"},
        {"lms 2000", 1, "", std::string(2000, 'b'), "", nullptr},
        {"lms 2001", 1, "", std::string(2001, 'b'), "", "[LMS] 내용이 2000바이트 이상입니다.!"},
        {"mms title 64", 2, t64, "b", "", nullptr},
        {"mms title 65", 2, t64 + "x", "b", "", "[MMS] 제목이 64바이트 이상입니다.!"},
        {"mms title reaching 64 by placeholder", 2, "<@1@>" + std::string(60, 't'), "b", "1234",
         nullptr},
        {"mms title reaching 65 by placeholder", 2, "<@1@>" + std::string(60, 't'), "b", "12345",
         "[MMS] 제목이 64바이트 이상입니다.!"},
        {"mms 2000", 2, "", std::string(1999, 'b') + "\r\n", "", nullptr},
        {"mms 2001", 2, "", std::string(1999, 'b') + "\r\n\r\n", "",
         "[MMS] 내용이 2000바이트 이상입니다.!"},
    };
    // SMS: 89 bytes plus CR LF passes, so the pair counts as one byte and 90 is allowed while 91
    // fails. 45 Hangul syllables are 90 bytes and 46 are 92. 85 bytes plus "12345" is 90 and
    // passes, while "123456" gives 91. Trailing \x04\x02 bytes are not counted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildFixture f;
        f.Row("01011110000", "ok");
        // The first row's value "ok" keeps its record short, so any failure comes from this second
        // record's value.
        f.Row("01011110001", c.value);
        f.Tick(1, 2);
        f.form.msgType = c.type;
        f.form.smsText = c.body;
        FakeEditor editor;
        editor.title = c.title;
        editor.body = c.body;
        // A picture lets the MMS cases pass the picture check and reach the limits.
        editor.slots[0] = {"/tmp/a.jpg", 1, 1};
        const SendBuildOutcome outcome = f.Build(&editor, &editor);
        // LMS and MMS titles: 60 bytes plus "1234" or two Hangul syllables makes 64 and passes, 65
        // fails. MMS body: 1999 bytes plus one CR LF is 2000 and passes, with two it is 2001.
        if (c.box == nullptr) {
            EXPECT_EQ(outcome, SendBuildOutcome::Built) << c.name << " " << f.LastBox();
            EXPECT_EQ(f.list.size(), 2u);
            continue;
        }
        EXPECT_EQ(outcome, SendBuildOutcome::LimitFailed);
        EXPECT_EQ(f.LastBox(), c.box);
        EXPECT_EQ(f.boxes.Boxes().back().icon, BoxIcon::Error);
        EXPECT_TRUE(f.list.empty()) << c.name;  // the whole list goes
        EXPECT_FALSE(f.combined);
        EXPECT_EQ(f.grid.Text(1, 1), "01011110000") << c.name;  // the grid keeps its rows
        EXPECT_EQ(f.controls.progress, 0);
        EXPECT_TRUE(f.controls.buttonsEnabled);
        // A limit failure also leaves the builder holding no recipients.
        EXPECT_TRUE(f.builder.Recipients().empty());
    }
}

// The title of an LMS or MMS takes its placeholders per record as the body does; a record whose
// values leave it unchanged keeps the shared title.
TEST(SendBuild, TitlePlaceholdersAreReplacedPerRecord) {
    for (const int type : {1, 2}) {
        SCOPED_TRACE(type == 1 ? "LMS" : "MMS");
        BuildFixture f;
        f.Row("01011110000", "kim");
        // This row's value is the placeholder text itself, so its replaced title is the shared
        // one.
        f.Row("01011110001", "<@1@>");
        f.Tick(1, 2);
        f.form.msgType = type;
        FakeEditor editor;
        editor.title = "<@1@> T";
        editor.body = "b <@1@>";
        editor.slots[0] = {"/tmp/a.jpg", 1, 1};
        ASSERT_EQ(f.Build(&editor, &editor), SendBuildOutcome::Built) << f.LastBox();
        ASSERT_EQ(f.list.size(), 2u);
        EXPECT_EQ(f.list[0]->m_strSubject, "kim T");
        EXPECT_EQ(f.list[0]->m_strMessage, "b kim");
        EXPECT_EQ(f.list[1]->m_strSubject, "<@1@> T");
        // The stored title keeps the template, not a replaced copy.
        EXPECT_EQ(f.state.m_strTitle, "<@1@> T");
    }
}

TEST(SendBuild, PlaceholdersAreReplacedInOrderAndUntickedOnesStay) {
    BuildFixture f;
    // Column 2 ends in \x04, which the message below lacks, so that byte is dropped from values.
    f.Row("01011110000", "kim\x04", "<@3@>");
    f.Tick(1, 2);
    f.Tick(2, 3);
    // Column 7 is beyond the grid's four columns.
    f.Tick(3, 7);  // a column the grid lacks reads as empty
    // Each placeholder is replaced across the whole text before the next. <@2@> brings "<@3@>",
    // and step 3 turns it into column 7's empty text; <@4@> is not ticked.
    f.form.smsText = "<@1@>/<@1@>/<@2@>/<@4@>\r\nend";
    ASSERT_EQ(f.Build(), SendBuildOutcome::Built);
    ASSERT_EQ(f.list.size(), 1u);
    // <@2@> brings in "<@3@>", which the next step replaces.
    EXPECT_EQ(f.list[0]->m_strMessage, "kim/kim//<@4@>\nend");
    EXPECT_EQ(f.grid.Text(1, 3), "kim/kim//<@4@>  end");
    EXPECT_EQ(f.list[0]->m_strPreview, "");  // the grid shows it; the message keeps no copy
    // The form's column text is stored for placeholder 1.
    EXPECT_EQ(f.state.m_strCombineCol1, "2");
    EXPECT_EQ(f.state.m_strSmsBody, "<@1@>/<@1@>/<@2@>/<@4@>\r\nend");
    EXPECT_TRUE(f.combined);
}

TEST(SendBuild, PreviewShowsEveryCrLfAsBlanksAndKeepsOtherBreaks) {
    // The body of each message with its line breaks as typed and as placeholder texts bring
    // them: the message has each CR LF as LF, the preview each CR LF as two blanks, and a lone
    // LF or CR stays in both.
    struct Case {
        const char* name;
        int type;
        const char* body;
        const char* value;  // <@1@>, nullptr: not ticked
        const char* message;
        const char* preview;
    };
    // In "value ends in cr", a CR from the value meets the body's LF and becomes a CR LF, so
    // breaks are converted after the placeholders are replaced. In "cr before crlf", the first CR
    // has no LF after it and stays.
    const Case cases[] = {
        {"crlf", 0, "a\r\nb", nullptr, "a\nb", "a  b"},
        {"lone lf in the body", 0, "a\nb\r\nc", nullptr, "a\nb\nc", "a\nb  c"},
        {"lone lf in a value", 0, "<@1@>\r\nz", "x\ny", "x\ny\nz", "x\ny  z"},
        {"value ends in cr", 0, "<@1@>\nz", "v\r", "v\nz", "v  z"},
        {"cr before crlf", 0, "\r\r\n<@1@>", "v", "\r\nv", "\r  v"},
        {"lms lone lf", 1, "<@1@>\r\n", "p\nq", "p\nq\n", "p\nq  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildFixture f;
        f.Row("01011110000", c.value == nullptr ? "" : c.value);
        f.Row("01011110001", c.value == nullptr ? "" : c.value);
        if (c.value != nullptr) f.Tick(1, 2);
        f.form.msgType = c.type;
        f.form.smsText = c.body;
        FakeEditor editor;
        editor.title = "T";
        editor.body = c.body;
        // Only the LMS editor is given, which is all these cases need.
        ASSERT_EQ(f.Build(&editor), SendBuildOutcome::Built) << f.LastBox();
        ASSERT_EQ(f.list.size(), 2u);
        // The text column is 3 in the SMS preview and 4 in the LMS one, where the title column
        // comes first.
        const int text = c.type == 0 ? 3 : 4;
        for (int row = 1; row <= 2; ++row) {
            const auto& item = *f.list[static_cast<std::size_t>(row - 1)];
            EXPECT_EQ(item.m_strMessage, c.message);
            EXPECT_EQ(f.grid.Text(row, text), c.preview);
            EXPECT_TRUE(item.m_strPreview.empty());  // the grid holds it now
        }
    }
}

TEST(SendBuild, MmsPicturesArePackedAndEstimated) {
    BuildFixture f;
    f.Row("01011110000");
    f.form.msgType = 2;
    FakeEditor editor;
    editor.title = "T";
    editor.body = "body";
    editor.slots[0] = {"/p/one.jpg", 640, 480};
    // Slots 0 and 2 are filled with slot 1 empty, so packing moves the third slot's picture to the
    // second path and size.
    editor.slots[2] = {"/p/three.jpg", 173, 148};
    ASSERT_EQ(f.Build(nullptr, &editor), SendBuildOutcome::Built);
    EXPECT_EQ(f.imageCount, 2);
    EXPECT_EQ(f.state.m_strImagePath1, "/p/one.jpg");
    EXPECT_EQ(f.state.m_strImagePath2, "/p/three.jpg");
    EXPECT_EQ(f.state.m_nImageWidth2, 173);
    EXPECT_EQ(f.state.m_strImagePath3, "");
    // id 5 + phone 11 + callback 10 + body 4 + tag 3 + login 1 + 2 + 59, title 1 + 1,
    // pictures 2 x 27 + 3, sizes 3+3 and 3+3, then 6.
    EXPECT_EQ(f.estimatedBytes, 95 + 2 + 57 + 12 + 6);
    EXPECT_EQ(f.list[0]->m_strSubject, "T");

    // The copy keeps its title text but marks it unedited, so the subject is empty.
    FakeEditor untitled = editor;
    untitled.titleEdited = false;
    BuildFixture g;
    g.Row("01011110000");
    g.form.msgType = 1;
    ASSERT_EQ(g.Build(&untitled, nullptr), SendBuildOutcome::Built);
    EXPECT_EQ(g.list[0]->m_strSubject, "");
    // An LMS build counts no pictures, although the editor still holds two.
    EXPECT_EQ(g.imageCount, 0);
}

TEST(SendBuild, PreviewGridsHaveTheirColumnsAndColours) {
    for (int type : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "type " << type);
        BuildFixture f;
        f.Row("01011110000");
        f.Row("01011110001");
        f.form.msgType = type;
        f.form.smsText = "a\r\nb";
        FakeEditor editor;
        editor.title = "T";
        editor.body = "a\r\nb";
        ASSERT_EQ(f.Build(&editor), SendBuildOutcome::Built);
        EXPECT_EQ(f.controls.previews, 1);
        const GridModel& g = f.grid;
        // The grid becomes the header plus one row per item.
        ASSERT_EQ(g.RowCount(), 3);
        const std::vector<std::string> headers =
            type == 0 ? std::vector<std::string>{" 번 호 ", " 수신번호 ", " 회신번호 ", " 내 용 ",
                                                 " 예약일자 "}
                      : std::vector<std::string>{" 번 호 ", " 수신번호 ", " 회신번호 ",
                                                 " 제 목 ", " 내 용 ",    " 예약일자 "};
        const std::vector<int> widths = type == 0 ? std::vector<int>{50, 100, 100, 400, 200}
                                                  : std::vector<int>{50, 100, 100, 100, 400, 200};
        ASSERT_EQ(g.ColumnCount(), static_cast<int>(headers.size()));
        for (int c = 0; c < g.ColumnCount(); ++c) {
            EXPECT_EQ(cp949::ToUtf8(g.Text(0, c)), headers[static_cast<std::size_t>(c)]);
            EXPECT_EQ(g.ColumnWidth(c), widths[static_cast<std::size_t>(c)]);
            EXPECT_EQ(g.Background(0, c), kHeaderBackground);
        }
        // The number column is the item's place in the list.
        EXPECT_EQ(g.Text(2, 0), "2");
        // An 11-digit number is shown 3-4-4, and the callback as entered.
        EXPECT_EQ(g.Text(2, 1), "010-1111-0001");
        EXPECT_EQ(g.Text(2, 2), "0212345678");
        // The number column has no background colour.
        EXPECT_EQ(g.Background(2, 0), std::nullopt);
        EXPECT_EQ(g.Background(2, 1), kPreviewPhoneColour);
        EXPECT_EQ(g.Background(2, 2), kPreviewCallbackColour);
        EXPECT_EQ(g.Background(2, 3), kPreviewTextColour);
        if (type == 0) {
            EXPECT_EQ(g.Text(1, 3), "a  b");
            EXPECT_EQ(cp949::ToUtf8(g.Text(1, 4)), "즉시전송");
            EXPECT_EQ(g.Background(1, 4), kPreviewTimeColour);
        } else {
            EXPECT_EQ(g.Text(1, 3), "T");
            EXPECT_EQ(g.Text(1, 4), "a  b");
            EXPECT_EQ(cp949::ToUtf8(g.Text(1, 5)), "즉시전송");
            EXPECT_EQ(g.Background(1, 4), kPreviewTextColour);
            EXPECT_EQ(g.Background(1, 5), kPreviewTimeColour);
        }
    }
}

TEST(SendBuild, DeletedPreviewRowsLeaveTheSendList) {
    BuildFixture f;
    for (int i = 0; i < 6; ++i) f.Row("0101111000" + std::to_string(i));
    ASSERT_EQ(f.Build(), SendBuildOutcome::Built);
    PreviewRows rows;
    // Show records which item number each preview row stands for.
    rows.Show(f.list);
    // Rows 2 and 3 go; then, numbers not renumbered, the rows now at 2 and 3 (shown "4" and
    // "5") go, also when the cell that shows "4" was emptied: rows count, not their texts.
    EXPECT_EQ(RemoveNumberedItems(f.list, rows.TakeRows(2, 2)), 2);
    // Deleting the grid rows is left to the caller; the numbers given are preview rows.
    f.grid.DeleteRows(2, 2);
    // The emptied cell proves the second TakeRows goes by position: rows 2 and 3 now stand for
    // items 4 and 5.
    f.grid.SetText(2, 0, "");
    EXPECT_EQ(RemoveNumberedItems(f.list, rows.TakeRows(2, 2)), 2);
    EXPECT_EQ(f.Phones(), (std::vector<std::string>{"01011110000", "01011110005"}));
    EXPECT_EQ(rows.Rows(), 2);
    // Row 0 is the header and stands for no item.
    EXPECT_TRUE(rows.TakeRows(0, 9).empty());  // the header is no item, and the grid keeps it
    EXPECT_TRUE(rows.TakeRows(3, 1).empty());  // past the preview
    // A count past the end is cut to the rows left, here only row 2, which stands for item 6.
    EXPECT_EQ(rows.TakeRows(2, 5), std::vector<int>{6});
    rows.Clear();
    EXPECT_FALSE(rows.Shown());
    EXPECT_TRUE(rows.TakeRows(1, 1).empty());
    // TakeRows only gives numbers; the list changes only through RemoveNumberedItems, so it still
    // holds two items.
    EXPECT_EQ(f.list.size(), 2u);
}

// Everything a build leaves behind, as texts, for comparing two builds.
std::vector<std::string> EndState(const BuildFixture& f, SendBuildOutcome outcome) {
    // Holds the outcome, estimate, flag and control values as texts, so a difference shows which
    // part of two builds differs.
    std::vector<std::string> out = {"outcome " + std::to_string(static_cast<int>(outcome)),
                                    "bytes " + std::to_string(f.estimatedBytes),
                                    "combined " + std::to_string(f.combined),
                                    "send to " + f.controls.sendTo,
                                    "progress " + std::to_string(f.controls.progress) + " of " +
                                        std::to_string(f.controls.progressMax),
                                    "buttons " + std::to_string(f.controls.buttonsEnabled),
                                    "previews " + std::to_string(f.controls.previews)};
    // Every box, in order, not only the last.
    for (const BoxRequest& box : f.boxes.Boxes()) out.push_back("box " + box.text);
    for (const auto& item : f.list) {
        out.push_back("item " + std::to_string(item->m_nPreviewRow) + " " + item->m_strPhone.Str() +
                      " " + item->m_strCallbackNo.Str() + " " + item->m_strMessage.Str() + " " +
                      item->m_strSubject.Str() + " " + item->m_strSendTime.Str() + " " +
                      item->m_strPreview.Str());
    }
    const GridModel& g = f.grid;
    out.push_back("grid " + std::to_string(g.RowCount()) + " x " + std::to_string(g.ColumnCount()));
    for (int r = 0; r < g.RowCount(); ++r) {
        std::string row;
        for (int c = 0; c < g.ColumnCount(); ++c) {
            const std::optional<GridColour> colour = g.Background(r, c);
            // A cell with no colour is written "-", so an unset colour differs from black.
            row += std::string(g.Text(r, c)) + "|" +
                   (colour ? std::to_string(colour->red) + "," + std::to_string(colour->green) +
                                 "," + std::to_string(colour->blue)
                           : "-") +
                   "|";
        }
        out.push_back(row);
    }
    for (int c = 0; c < g.ColumnCount(); ++c)
        out.push_back("width " + std::to_string(g.ColumnWidth(c)));
    return out;
}

// A build in steps, each over at once, ends exactly as the build in one go: the same list, in
// the same order, the same boxes, grid, counts and controls, also when it fails at a limit.
TEST(SendBuild, ABuildInStepsEndsAsTheBuildAtOnce) {
    const struct {
        const char* name;
        bool dedupe;
        bool placeholder;
        const char* text;
        SendBuildOutcome outcome;
    } cases[] = {
        {"중복제거 with a placeholder", true, true, "<@1@> hi", SendBuildOutcome::Built},
        {"no 중복제거, no placeholder", false, false, "hi\r\nthere", SendBuildOutcome::Built},
        {"a placeholder over the limit", true, true, "<@1@><@1@><@1@><@1@><@1@><@1@><@1@><@1@>",
         SendBuildOutcome::LimitFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuildFixture once, stepped;
        std::mt19937 random(5);
        for (BuildFixture* f : {&once, &stepped}) {
            // Reseeded so both fixtures get the same grid and reject list.
            random.seed(5);
            // Well above what a build does in one step; repeats, bad numbers and listed ones.
            for (int r = 0; r < 9000; ++r) {
                const int kind = static_cast<int>(random() % 20);
                const std::string phone =
                    kind == 0 ? "123" : "010" + std::to_string(20000000 + random() % 7000);
                // The last row's text makes a message over 90 bytes.
                f->Row(r == 8999 ? "01099999999" : phone,
                       r == 8999 ? std::string(12, 'x') : "n" + std::to_string(r));
            }
            for (int i = 0; i < 300; ++i)
                f->rejects.push_back("010" + std::to_string(20000000 + random() % 8000));
            f->form.dedupe = c.dedupe;
            f->form.smsText = c.text;
            if (c.placeholder) f->Tick(1, 2);
        }
        const SendBuildOutcome at = once.Build();
        EXPECT_EQ(at, c.outcome);
        int steps = 0;
        SendBuildOutcome inSteps = SendBuildOutcome::Ignored;
        // Start is false when the build ends before any step, so Finish is still called to get its
        // outcome.
        if (stepped.builder.Start(
                stepped.form, nullptr, nullptr, false,
                {stepped.list, stepped.estimatedBytes, stepped.imageCount, stepped.combined},
                stepped.controls)) {
            // A zero budget makes each Step do as little as it can; the counter ends a loop that
            // never finishes.
            while (!stepped.builder.Step(std::chrono::steady_clock::duration::zero())) {
                ASSERT_LT(++steps, 100000) << "the build does not end";
            }
        }
        inSteps = stepped.builder.Finish();
        // More than ten steps proves the build was split rather than done in the first step.
        EXPECT_GT(steps, 10);
        EXPECT_EQ(EndState(stepped, inSteps), EndState(once, at));
        // The reject lists are read once for the whole stepped build, not once per step.
        EXPECT_EQ(stepped.rejectLoads, 1);
    }
}

}  // namespace
}  // namespace pellora
