#pragma once
// Cell addresses in A1 form ("B3", "$C$10", "A1:C3") as liborcus' import asks for them.

#include <orcus/spreadsheet/import_interface.hpp>
#include <string_view>

namespace pellora::bench {

/// Resolves A1 addresses and ranges on the current sheet; throws for anything else.
class A1Resolver final : public orcus::spreadsheet::iface::import_reference_resolver {
  public:
    orcus::spreadsheet::src_address_t resolve_address(std::string_view address) override;
    orcus::spreadsheet::src_range_t resolve_range(std::string_view range) override;
};

}  // namespace pellora::bench
