/*
 * Answers lookups between names, asset keys and English texts from one constexpr table. The table
 * is expanded from the same macro list as the enumeration, so a name's value is its index. Lookups
 * by name index directly, and the one by key scans the table.
 */
#include "sdk/TextName.hpp"

#include <array>
#include <cstddef>

namespace {

struct Entry {
  std::string_view key;
  std::string_view english;
};

// Default is not part of BS_TEXT_NAMES and has to be put first by hand; without it each name would
// read the entry of the name after it.
constexpr std::array kEntries = {Entry{"Default", "Default"},
#define BS_TEXT_NAME_ENTRY(name, key, english) Entry{key, english},
                                 BS_TEXT_NAMES(BS_TEXT_NAME_ENTRY)
#undef BS_TEXT_NAME_ENTRY
};

const Entry* EntryOf(TextName name) {
  // A negative value turns into a huge unsigned one, so the single comparison below rejects values
  // outside the table on both sides.
  const auto index = static_cast<std::size_t>(name);
  return index < kEntries.size() ? &kEntries[index] : nullptr;
}

}  // namespace

std::string_view TextNameKey(TextName name) {
  const Entry* entry = EntryOf(name);
  return entry != nullptr ? entry->key : std::string_view();
}

std::string_view TextNameEnglish(TextName name) {
  const Entry* entry = EntryOf(name);
  return entry != nullptr ? entry->english : std::string_view();
}

std::optional<TextName> TextNameFromKey(std::string_view key) {
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    // The first match wins and case counts. A key can differ from its name: "MAX" gives MAX_LEVEL
    // and "DELETE" gives DELETE_BUTTON.
    if (kEntries[i].key == key) return static_cast<TextName>(i);
  }
  return std::nullopt;
}
