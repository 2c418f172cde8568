// The LMS editor's logic over stand-in fields: placeholders, flags, cuts, reset, load and save.
#include "client/compose/lms_edit_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/compose/lms_texts.h"
#include "platform/cp949.h"

namespace pellora {
namespace {

// Records what the model writes: the title and body texts, the counter text, and each focus call
// in order.
class FakeFields : public LmsEditFields {
  public:
    std::string Title() const override { return title; }
    std::string Body() const override { return body; }
    void SetTitle(const std::string& text) override { title = text; }
    void SetBody(const std::string& text) override { body = text; }
    void SetCounter(const std::string& utf8) override { counter = utf8; }
    void FocusTitle() override { focus.push_back("title"); }
    void FocusBody() override { focus.push_back("body"); }

    // counter starts at the initial text so a test can see whether the model has written it yet.
    std::string title, body, counter = lms_texts::kCounterInitial;
    std::vector<std::string> focus;
};

// The placeholders as the fields hold them: CP949 bytes converted from the UTF-8 texts.
const std::string kTitlePlaceholder = cp949::FromUtf8(lms_texts::kTitlePlaceholder);
const std::string kBodyPlaceholder = cp949::FromUtf8(lms_texts::kBodyPlaceholder);

class LmsEditModelTest : public ::testing::Test {
  protected:
    // Every test starts from the placeholders, like a freshly shown editor.
    void SetUp() override { model.ShowPlaceholders(); }
    FakeFields fields;
    LmsEditModel model{fields};
};

TEST_F(LmsEditModelTest, PlaceholdersClearOnceOnFocusAndComeBackOnReset) {
    EXPECT_EQ(fields.title, kTitlePlaceholder);
    EXPECT_EQ(fields.body, kBodyPlaceholder);
    // The initial counter reads "Byte" with a capital B, while every count the model writes later
    // reads "byte".
    EXPECT_EQ(fields.counter, "0 / 2000 Byte");
    EXPECT_FALSE(model.m_bTitleEdited);
    EXPECT_FALSE(model.m_bBodyEdited);

    model.OnSetfocusTitle();
    EXPECT_EQ(fields.title, "");
    EXPECT_TRUE(model.m_bTitleEdited);
    fields.title = "t";
    model.OnSetfocusTitle();  // a later focus keeps what was typed
    EXPECT_EQ(fields.title, "t");

    model.OnSetfocusBody();
    EXPECT_EQ(fields.body, "");
    EXPECT_EQ(fields.counter, "0 / 2000 byte");
    EXPECT_TRUE(model.m_bBodyEdited);
    fields.body = "ab\r\ncd";
    model.OnSetfocusBody();  // keeps the text, counts it
    EXPECT_EQ(fields.body, "ab\r\ncd");
    // "ab\r\ncd" counts 5: the CR LF pair counts as one byte.
    EXPECT_EQ(fields.counter, "5 / 2000 byte");

    model.OnReset();  // 초기화 and timer 1
    EXPECT_EQ(fields.title, kTitlePlaceholder);
    EXPECT_EQ(fields.body, kBodyPlaceholder);
    EXPECT_EQ(fields.counter, "0 / 2000 byte");
    EXPECT_FALSE(model.m_bTitleEdited);
    EXPECT_FALSE(model.m_bBodyEdited);
}

TEST_F(LmsEditModelTest, LoadAndPaletteMarkTheFieldsEdited) {
    // Clearing the placeholder marks only the body as edited.
    model.ClearBodyPlaceholder();
    EXPECT_EQ(fields.body, "");
    EXPECT_TRUE(model.m_bBodyEdited);
    EXPECT_FALSE(model.m_bTitleEdited);
    fields.body = "x";
    model.ClearBodyPlaceholder();  // only the first symbol clears
    EXPECT_EQ(fields.body, "x");

    model.OnReset();
    // OnLoaded marks both fields edited and focuses the body once.
    model.OnLoaded();
    EXPECT_TRUE(model.m_bTitleEdited);
    EXPECT_TRUE(model.m_bBodyEdited);
    EXPECT_EQ(fields.focus, std::vector<std::string>{"body"});
}

TEST_F(LmsEditModelTest, ChangesPastTheLimitsAreCutAndFocused) {
    model.OnSetfocusBody();
    fields.body = std::string(1999, 'a') + cp949::FromUtf8("가");
    // 2001 bytes exceed the 2000-byte limit. The true result asks for a cut, and the counter is
    // left as it was.
    EXPECT_TRUE(model.OnChangeBody());
    EXPECT_EQ(fields.counter, "0 / 2000 byte");  // the cut, not this change, counts
    model.CutBody();
    // The cut drops the whole two-byte character, not one byte of it, leaving 1999.
    EXPECT_EQ(fields.body, std::string(1999, 'a'));
    EXPECT_EQ(fields.counter, "1999 / 2000 byte");
    fields.body += "b";
    // Exactly 2000 bytes is within the limit, so no cut is asked for.
    EXPECT_FALSE(model.OnChangeBody());
    EXPECT_EQ(fields.counter, "2000 / 2000 byte");

    fields.title = std::string(70, 't');
    EXPECT_TRUE(model.OnChangeTitle());
    const std::string counter = fields.counter;
    model.CutTitle();
    // The title limit is 64 bytes.
    EXPECT_EQ(fields.title, std::string(64, 't'));
    EXPECT_EQ(fields.counter, counter);  // the title never touches the counter
    EXPECT_FALSE(model.OnChangeTitle());
    // Each over-limit field was focused once, the body first and then the title.
    EXPECT_EQ(fields.focus, (std::vector<std::string>{"body", "title"}));
}

struct Posted {
    int calls = 0;
    std::string title, body;
};

// Stands in for the post: it counts calls, keeps the last texts and returns rc as the result code.
// posted is captured by reference and must outlive the returned function.
LmsPost Recorder(Posted& posted, int rc) {
    return [&posted, rc](const std::string& title, const std::string& body) {
        ++posted.calls;
        posted.title = title;
        posted.body = body;
        return rc;
    };
}

TEST_F(LmsEditModelTest, SaveChecksLoginAndBodyBeforePosting) {
    Posted posted;
    // Logged out: the login box, whatever the texts.
    EXPECT_EQ(model.Save(false, Recorder(posted, 0)), LmsSaveOutcome::NotLoggedIn);
    // The body was never focused: nothing to save although the placeholder shows.
    EXPECT_EQ(model.Save(true, Recorder(posted, 0)), LmsSaveOutcome::NothingToSave);
    // Focused but left empty.
    model.OnSetfocusBody();
    EXPECT_EQ(model.Save(true, Recorder(posted, 0)), LmsSaveOutcome::NothingToSave);
    // None of the three refused saves reached the post.
    EXPECT_EQ(posted.calls, 0);

    EXPECT_STREQ(LmsSaveText(LmsSaveOutcome::NotLoggedIn), "로그인이 되어 있지 않습니다.");
    EXPECT_STREQ(LmsSaveText(LmsSaveOutcome::NothingToSave), "[LMS] 저장할 내용이 없습니다.");
    EXPECT_EQ(LmsSaveIcon(LmsSaveOutcome::NothingToSave), BoxIcon::Error);
}

TEST_F(LmsEditModelTest, SavePostsEscapedTextsAndLeavesTheEditorAsItWas) {
    model.OnSetfocusBody();
    fields.body = cp949::FromUtf8("it's\r\na\\b");
    Posted posted;
    // The title was never focused: an empty title goes out, not the placeholder.
    EXPECT_EQ(model.Save(true, Recorder(posted, 0)), LmsSaveOutcome::Saved);
    EXPECT_EQ(posted.title, "");
    // A quote becomes \', a backslash is doubled, and CR LF is sent as a bare LF.
    EXPECT_EQ(posted.body, "it\\'s\na\\\\b");

    model.OnSetfocusTitle();
    fields.title = cp949::FromUtf8("제목'");
    // A nonzero result, 12029 here, gives Failed, yet the post was still made with the escaped
    // title.
    EXPECT_EQ(model.Save(true, Recorder(posted, 12029)), LmsSaveOutcome::Failed);
    EXPECT_EQ(posted.title, cp949::FromUtf8("제목\\'"));
    // Saving leaves the editor's texts and edited flags unchanged, whether the post succeeded or
    // failed.
    EXPECT_EQ(fields.title, cp949::FromUtf8("제목'"));
    EXPECT_EQ(fields.body, cp949::FromUtf8("it's\r\na\\b"));
    EXPECT_TRUE(model.m_bTitleEdited);
    EXPECT_TRUE(model.m_bBodyEdited);

    EXPECT_STREQ(LmsSaveText(LmsSaveOutcome::Failed), "에러발생! 다시 시도해 주시기 바랍니다.");
    EXPECT_STREQ(LmsSaveText(LmsSaveOutcome::Saved), "[LMS] 메세지 저장완료!");
    EXPECT_EQ(LmsSaveIcon(LmsSaveOutcome::Saved), BoxIcon::None);
}

}  // namespace
}  // namespace pellora
