#pragma once
// The code-page tables as "token=caption" lines: four numberings of the
// printers' character tables and the alias table.
#include <array>

namespace valuelists::codepages {

extern const std::array<const char*, 50> kIndexTextProtocol;
extern const std::array<const char*, 123> kIndexKeyProtocol;
extern const std::array<const char*, 24> kNamed;
extern const std::array<const char*, 43> kNumbered;
extern const std::array<const char*, 75> kAliases;

}  // namespace valuelists::codepages
