#pragma once
// An environment variable set for the life of one scope.

#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>

namespace pellora::test {

/// Sets (or with nullopt unsets) an environment variable and restores it afterwards.
class ScopedEnv {
  public:
    /// Sets name to value, or unsets it when value is nullopt.
    ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
        if (const char* old = ::getenv(name_.c_str())) old_ = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    void Apply(const std::optional<std::string>& value) const {
        if (value) {
            ::setenv(name_.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }

    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace pellora::test
