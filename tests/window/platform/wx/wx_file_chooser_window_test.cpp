// The real open-file dialog lists the names of cameras and of Windows systems, whatever the
// case of their letters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chooser_listing.h"
#include "client/compose/mms_texts.h"
#include "client/recipients/import_texts.h"
#include "platform/wx/wx_file_chooser.h"
#include "tests/support/temp_folder.h"

namespace pellora {
namespace {

TEST(WxFileChooserWindow, EveryChooserListsItsFilesInAnyCase) {
    test::TempFolder dir;
    for (const char* name : {"DSC0001.JPG", "dsc0002.jpg", "사진.Jpg", "그림.jpeg", "명단.XLSX",
                             "LIST.XLS", "list.xls", "번호.TXT", "memo.txt", "photo.png"}) {
        dir.Write(name, "x");
    }
    struct Case {
        const char* filter;
        std::vector<std::string> listed;  // sorted
    };
    const Case cases[] = {
        {import_texts::kWorkbookFilter, {"LIST.XLS", "list.xls", "명단.XLSX"}},
        {import_texts::kTextFilter, {"memo.txt", "번호.TXT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        const test::ChooserView view = test::ShowChooserOn(dir.path(), c.filter, c.listed);
        EXPECT_EQ(view.names, c.listed);
    }
}

}  // namespace
}  // namespace pellora
