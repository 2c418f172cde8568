// The real open-file dialog of the MMS editor's pictures lists exactly the names the picture
// check takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../platform/wx/chooser_listing.h"
#include "client/compose/mms_picture_slots.h"
#include "tests/support/temp_folder.h"

namespace pellora {
namespace {

// The picture check takes jpg, jpeg, JPG and JPEG letter for letter: the chooser lists those
// and hides the names the check would refuse (x.Jpg), so that what is offered is taken.
TEST(WxFileChooserWindow, ThePictureChooserListsExactlyWhatThePictureCheckTakes) {
    test::TempFolder dir;
    const std::vector<std::string> names = {"a.JPEG", "b.jpeg",    "c.Jpg", "d.jpg",    "E.JPG",
                                            "f.JpEg", "g.jpg.png", "h.jpe", "사진.jpeg"};
    std::vector<std::string> taken;
    for (const std::string& name : names) {
        dir.Write(name, "x");
        if (MmsPictureSlots::OpenNameAccepted(dir / name)) taken.push_back(name);
    }
    std::sort(taken.begin(), taken.end());
    ASSERT_EQ(taken, (std::vector<std::string>{"E.JPG", "a.JPEG", "b.jpeg", "d.jpg", "사진.jpeg"}));
    const test::ChooserView view = test::ShowChooserOn(dir.path(), MmsPictureSlots::OpenFilter(),
                                                       taken, PatternCase::AsWritten);
    EXPECT_EQ(view.names, taken);
}

}  // namespace
}  // namespace pellora
