#pragma once
// A scrolling dialog with a plain control of a chosen size as its content.

#include <gtest/gtest.h>

#include <chrono>

#include "client/widgets/scrolling_dialog.h"
#include "tests/support/wx/event_pump.h"

namespace pellora::test {

/// A scrolling dialog with one plain control as its content and a maximised state the test
/// sets (the test display has no window manager that could maximise).
class TestScrollingDialog : public CScrollingDialog {
  public:
    explicit TestScrollingDialog(const wxSize& content)
        : CScrollingDialog(nullptr, 100, "scrolling") {
        SetClientSize(400, 300);
        m_control = new wxWindow(ContentArea(), 1061, wxPoint(0, 0), content);
        m_control->SetBackgroundColour(*wxBLUE);
    }
    /// The derived dialog's part of the initialisation.
    void Prepare() { PrepareScroll(m_control->GetSize()); }
    bool maximised = false;  ///< what IsWindowMaximised answers
    wxWindow* m_control;     ///< the content

  protected:
    bool IsWindowMaximised() const override { return maximised; }
};

/// Opens a TestScrollingDialog of 400 x 300 client pixels.
class ScrollingDialogTest : public ::testing::Test {
  protected:
    void TearDown() override { EXPECT_TRUE(DestroyAndWait(dialog)); }
    /// Shows the dialog with content of the given size, prepared for scrolling or not.
    void Open(const wxSize& content, bool prepare) {
        dialog = new TestScrollingDialog(content);
        if (prepare) dialog->Prepare();
        dialog->Show();
        ASSERT_TRUE(WaitShown(dialog));
    }
    /// Resizes the window; true once the toolkit applied the size.
    bool Resize(const wxSize& size) {
        dialog->SetSize(size);
        return PumpUntil("the dialog's new size", [&] { return dialog->GetSize() == size; });
    }
    TestScrollingDialog* dialog = nullptr;
};

}  // namespace pellora::test
