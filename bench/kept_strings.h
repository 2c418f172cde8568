#pragma once
// The shared strings of liborcus' import, each kept once.

#include <cstddef>
#include <orcus/spreadsheet/import_interface.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace pellora::bench {

/// The shared strings in the order the library hands them over. A workbook's shared-string
/// table holds each text once already, so add keeps a text as append does, without looking for
/// an earlier copy: each cell still reads its own value.
class KeptStrings final : public orcus::spreadsheet::iface::import_shared_strings {
  public:
    std::size_t append(std::string_view s) override;
    std::size_t add(std::string_view s) override { return append(s); }
    void set_segment_font(std::size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t,
                                orcus::spreadsheet::color_elem_t,
                                orcus::spreadsheet::color_elem_t) override {}
    void append_segment(std::string_view s) override { m_segments += s; }
    std::size_t commit_segments() override;

  private:
    std::vector<std::string> m_strings;
    std::string m_segments;
};

}  // namespace pellora::bench
