/*
 * Reads one language's texts from JSON and finds them by key. A single macro list produces the
 * table kFields, which pairs each standard key with its member, so Read and Field cover the same
 * names. Read fills those members and the texts map, and Find asks Field first and the map second.
 */
#include "sdk/LocalizationBase.hpp"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

namespace {

// The standard fields by key, in their authored order.
#define BS_LOCALIZATION_FIELDS(X) \
  X(TOAST_MESSAGE_AD)             \
  X(HIGH_SCORE)                   \
  X(CLAIM)                        \
  X(FAIL)                         \
  X(YOU_NEED_MORE_DIAMOND)        \
  X(SWIPE_TO_PLAY)                \
  X(LVL_TEXT)                     \
  X(RATE)                         \
  X(SOUND)                        \
  X(VIBRATION)                    \
  X(RESTART)                      \
  X(EXIT)                         \
  X(RESUME)                       \
  X(GET)                          \
  X(SHOP)                         \
  X(TAP_AND_HOLD)                 \
  X(GET_FREE_TEXT)                \
  X(UNLOCK_RANDOM_TEXT)           \
  X(SUCCESS_TEXT)                 \
  X(YOU_FAILED_TEXT)              \
  X(RETRY_TEXT)                   \
  X(SECOND_CHANCE_TEXT)           \
  X(OPEN_ALL_TEXT)                \
  X(CONTINUE_TEXT)                \
  X(ON_TEXT)                      \
  X(OFF_TEXT)                     \
  X(SHOWROOM_CLAIM_TEXT)          \
  X(MUSIC_TEXT)

using Member = std::string LocalizationBase::*;

// The size must match the list above. More names than 28 would not compile; fewer would leave
// entries with an empty key and a null member pointer, which Read would then write through.
constexpr std::array<std::pair<std::string_view, Member>, 28> kFields = {{
#define BS_LOCALIZATION_FIELD(name) {#name, &LocalizationBase::name},
    BS_LOCALIZATION_FIELDS(BS_LOCALIZATION_FIELD)
#undef BS_LOCALIZATION_FIELD
}};

}  // namespace

const std::string* LocalizationBase::Field(std::string_view key) const {
  for (const auto& [name, member] : kFields) {
    if (name == key) return &(this->*member);
  }
  return nullptr;
}

std::optional<std::string> LocalizationBase::Find(std::string_view key) const {
  const std::string* text = Field(key);
  if (text == nullptr) {
    // The map is searched only for keys that are not standard fields, so an empty standard field
    // hides an entry of the same name in it.
    const auto it = texts.find(key);
    if (it != texts.end()) text = &it->second;
  }
  if (text == nullptr || text->empty()) return std::nullopt;
  return *text;
}

void LocalizationBase::Read(const nlohmann::json& data) {
  language = data.value("language", std::string());
  for (const auto& [name, member] : kFields) {
    // A missing key gives an empty string, which also wipes the text of an earlier Read; a value
    // that is not a string throws.
    this->*member = data.value(std::string(name), std::string());
  }
  texts.clear();
  if (const auto it = data.find("texts"); it != data.end()) {
    for (const auto& [key, value] : it->items()) texts[key] = value.get<std::string>();
  }
}
