// Writing a whole buffer to a file descriptor.
#pragma once

#include <string_view>

namespace pellora {

/// Writes every byte of data to fd, going on after short writes and interrupted calls; false
/// when a write fails or writes nothing.
bool WriteAll(int fd, std::string_view data);

}  // namespace pellora
