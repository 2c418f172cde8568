/*
 * Maps the MMS placeholder's name and type to its GIF file in the resource folder; every other
 * pair gives nullopt.
 */
#include "client/compose/picture_resources.h"

#include "client/shell/artwork.h"

namespace pellora {

std::optional<std::string> PictureResourcePath(const std::string& name, const std::string& type) {
    if (name == kMmsPlaceholderName && type == kMmsPlaceholderType) {
        return artwork::ResourceFolder() + "/mms_placeholder.gif";
    }
    return std::nullopt;
}

}  // namespace pellora
