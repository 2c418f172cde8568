#include "client/account/bar_fields.h"

namespace pellora {

std::vector<std::string> SplitBars(std::string_view text, bool cutShort) {
    std::vector<std::string> values;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t bar = text.find('|', pos);
        const std::size_t end = bar == std::string_view::npos ? text.size() : bar;
        if (end > pos) {
            // A value running to the end of a cut reply is not whole.
            if (cutShort && bar == std::string_view::npos) break;
            values.emplace_back(text.substr(pos, end - pos));
        }
        if (bar == std::string_view::npos) break;
        pos = bar + 1;
    }
    return values;
}

}  // namespace pellora
