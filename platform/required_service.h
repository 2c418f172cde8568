#pragma once
// The services a window or a routine is handed: every one is made where the program starts, and
// one that is missing is a programming error, not a case to fall back from.

#include <stdexcept>
#include <string>

namespace pellora {

/// The service behind service; throws std::invalid_argument naming what (e.g.
/// "MainViewServices::http") when it is missing.
template <typename Service>
Service& RequiredService(Service* service, const char* what) {
    if (service == nullptr) throw std::invalid_argument(std::string(what) + " is missing");
    return *service;
}

}  // namespace pellora
