// Under a dark theme every text of the main view reads: the pixels the
// display shows for a label, a check box, a radio button and a group title stand out from the
// background they are drawn on.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "main_view_fixture.h"

namespace pellora {
namespace {

// The display's pixels of rect (screen coordinates).
wxImage ScreenPixels(const wxRect& rect) {
    wxBitmap shot(rect.GetWidth(), rect.GetHeight());
    wxMemoryDC memory(shot);
    wxScreenDC screen;
    memory.Blit(0, 0, rect.GetWidth(), rect.GetHeight(), &screen, rect.GetX(), rect.GetY());
    memory.SelectObject(wxNullBitmap);
    return shot.ConvertToImage();
}

double Luminance(unsigned char r, unsigned char g, unsigned char b) {
    auto channel = [](unsigned char c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

// The contrast ratio between the most frequent colour of the pixels (the background) and the
// pixel furthest from it (the strokes of the text): 1 for none, 21 for black on white.
double TextContrast(const wxImage& image) {
    std::map<unsigned long, int> counts;
    const unsigned char* data = image.GetData();
    const int pixels = image.GetWidth() * image.GetHeight();
    for (int i = 0; i < pixels; ++i) {
        ++counts[(data[3 * i] << 16) | (data[3 * i + 1] << 8) | data[3 * i + 2]];
    }
    if (counts.empty()) return 1;
    const unsigned long back =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    const double backLuminance = Luminance(back >> 16, (back >> 8) & 0xff, back & 0xff);
    double best = 1;
    for (int i = 0; i < pixels; ++i) {
        const double l = Luminance(data[3 * i], data[3 * i + 1], data[3 * i + 2]);
        best = std::max(best,
                        (std::max(l, backLuminance) + 0.05) / (std::min(l, backLuminance) + 0.05));
    }
    return best;
}

// Where a control's text is on the screen: a check box's or a radio button's right of its
// tick box, a group box's along its top edge, a label's whole.
wxRect TextRect(wxWindow& control) {
    wxRect rect = control.GetScreenRect();
    if (dynamic_cast<wxCheckBox*>(&control) || dynamic_cast<wxRadioButton*>(&control)) {
        constexpr int kTick = 24;
        rect.x += kTick;
        rect.width -= kTick;
    } else if (dynamic_cast<wxStaticBox*>(&control)) {
        rect.x += 6;
        rect.width = std::min(rect.width - 12, 60);
        rect.height = std::min(rect.height, 16);
    }
    return rect;
}

wxWindow* FindLabelled(wxWindow& root, const std::string& label) {
    for (wxWindow* child : root.GetChildren()) {
        if (child->IsTopLevel()) continue;
        if (child->GetLabel() == wxString::FromUTF8(label)) return child;
        if (wxWindow* found = FindLabelled(*child, label)) return found;
    }
    return nullptr;
}

// Every text of texts inside root reads against its background (a contrast of at least 4.5,
// what a text needs to be read).
void ExpectReadable(wxWindow& root, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        wxWindow* control = FindLabelled(root, text);
        ASSERT_NE(control, nullptr);
        // Until the display has drawn the control where it now is, its place is one colour.
        double contrast = 1;
        EXPECT_TRUE(test::PumpUntil("the control drawn",
                                    [&] {
                                        const wxRect rect = TextRect(*control);
                                        contrast = rect.width > 4 && rect.height > 4
                                                       ? TextContrast(ScreenPixels(rect))
                                                       : 1;
                                        return contrast > 1;
                                    }))
            << "at " << TextRect(*control).x << "," << TextRect(*control).y << " "
            << TextRect(*control).width << "x" << TextRect(*control).height;
        EXPECT_GE(contrast, 4.5);
    }
}

class DarkThemeView : public test::MainViewFixture {};

TEST_F(DarkThemeView, TheMainViewsTextsRead) {
    ASSERT_NO_FATAL_FAILURE(ShowView(MainViewServices{}));
    ASSERT_TRUE(test::Settle(test::IdleTime::Run));
    ExpectReadable(*view, {"파일열기", "현재잔액", "잔액 : ", "부터", "까지", "개단위", "중복제거",
                           "자체수신거부", "SMS", "LMS", "MMS", "즉시"});
}

}  // namespace
}  // namespace pellora
