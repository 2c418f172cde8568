/*
 * Loads the client's PNG pictures from the resource folder and turns them into toolkit bitmaps and
 * icons. Every picture goes through LoadPng, which gives an invalid image when the file is absent,
 * so each public function returns an invalid bitmap or icon instead of failing. Toolbar strips are
 * loaded once per strip name and kept for the life of the process.
 */
#include "client/shell/artwork.h"

#include <wx/image.h>

#include <filesystem>
#include <map>

#include "platform/process.h"

namespace pellora::artwork {

namespace {

wxImage LoadPng(const std::string& name) {
    // Registers the PNG handler on first use only, so later calls add no second handler.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    const std::string path = ResourceFolder() + "/" + name;
    wxImage image;
    if (!std::filesystem::exists(path)) return image;
    image.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
    return image;
}

}  // namespace

std::string ResourceFolder() {
    const std::string beside = process::OwnFolder() + "/res";
    std::error_code ec;
    if (std::filesystem::is_directory(beside, ec)) return beside;
#ifdef PELLORA_RES_DIR
    return PELLORA_RES_DIR;
#else
    return beside;
#endif
}

wxBitmap ToolImage(const std::string& strip, int index) {
    static std::map<std::string, wxImage> strips;
    auto it = strips.find(strip);
    // A failed load is cached too, so a missing strip file is not looked for again.
    if (it == strips.end()) it = strips.emplace(strip, LoadPng("toolbar_" + strip + ".png")).first;
    const wxImage& image = it->second;
    // Images sit side by side, 55 pixels apart: index 2 starts at x 110 and needs a strip at least
    // 165 pixels wide.
    const int x = index * kToolImage;
    if (!image.IsOk() || index < 0 || x + kToolImage > image.GetWidth() ||
        image.GetHeight() < kToolImage) {
        return wxBitmap();
    }
    return wxBitmap(image.GetSubImage(wxRect(x, 0, kToolImage, kToolImage)));
}

wxBitmap Logo() {
    const wxImage image = LoadPng("logo.png");
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

wxIcon AppIcon() {
    const wxImage image = LoadPng("icon.png");
    wxIcon icon;
    if (image.IsOk()) icon.CopyFromBitmap(wxBitmap(image));
    return icon;
}

}  // namespace pellora::artwork
