// Name comparison and hashing shared by every NameList.
#include "runtime/name_list.h"

namespace morvex::runtime {

int compareLowered(const std::string &stored, const char *name) {
  if (!name) {
    name = "";
  }
  for (std::size_t i = 0;; ++i) {
    const auto a = i < stored.size() ? static_cast<unsigned char>(stored[i]) : 0u;
    auto b = static_cast<unsigned char>(name[i]);
    if (b >= 'A' && b <= 'Z') {
      b = static_cast<unsigned char>(b - 'A' + 'a');
    }
    if (a != b) {
      return a < b ? -1 : 1;
    }
    if (a == 0) {
      return 0;
    }
  }
}

std::uint32_t loweredNameHash(const char *name, std::size_t &length) {
  std::uint32_t hash = 2166136261u; // FNV-1a
  std::size_t i = 0;
  if (name) {
    for (; name[i] != '\0'; ++i) {
      auto c = static_cast<unsigned char>(name[i]);
      if (c >= 'A' && c <= 'Z') {
        c = static_cast<unsigned char>(c - 'A' + 'a');
      }
      hash = (hash ^ c) * 16777619u;
    }
  }
  length = i;
  return hash;
}

bool equalsLowered(const std::string &stored, const char *name, std::size_t length) {
  if (stored.size() != length) {
    return false;
  }
  for (std::size_t i = 0; i < length; ++i) {
    auto c = static_cast<unsigned char>(name[i]);
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<unsigned char>(c - 'A' + 'a');
    }
    if (static_cast<unsigned char>(stored[i]) != c) {
      return false;
    }
  }
  return true;
}

} // namespace morvex::runtime
