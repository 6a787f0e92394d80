/*
 * Defines the fixed texts once, as a macro list, and derives the enumeration from it; the lookup
 * table behind the three functions is expanded from the same list. One added line therefore
 * extends enumeration and table together and keeps them in step. A value is a position in the
 * list, so inserting, removing or moving a line changes the meaning of stored values after it.
 * Name and key are separate arguments and may differ, as in MAX_LEVEL with "MAX", so code that
 * needs the key should get it from TextNameKey rather than spell out the name.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Every fixed text of the game that comes from the language assets, as
// X(Name, key, English text). The key is the member of the LocalizationBase asset the
// text is read from; the English text is what shows when no asset has the key. The first block
// are the SDK's standard texts (the named fields of LocalizationBase, in their order), the rest
// the game's own. A ";" in a text is a line break (TextLanguageUpdater::Prepare); "{0}" is
// replaced by a value where the game fills one in (LanguageInitializer::Format).
//
// Append new names at the end: the values are scene data.
#define BS_TEXT_NAMES(X)                                                                          \
  X(TOAST_MESSAGE_AD, "TOAST_MESSAGE_AD", "Ad is not ready!")                                     \
  X(HIGH_SCORE, "HIGH_SCORE", "HIGH SCORE")                                                       \
  X(CLAIM, "CLAIM", "CLAIM")                                                                      \
  X(FAIL, "FAIL", "FAIL")                                                                         \
  X(YOU_NEED_MORE_DIAMOND, "YOU_NEED_MORE_DIAMOND", "You need more diamonds")                     \
  X(SWIPE_TO_PLAY, "SWIPE_TO_PLAY", "SWIPE TO MOVE")                                              \
  X(LVL_TEXT, "LVL_TEXT", "Lv.{0}")                                                               \
  X(RATE, "RATE", "RATE US")                                                                      \
  X(SOUND, "SOUND", "SOUND")                                                                      \
  X(VIBRATION, "VIBRATION", "VIBRATION")                                                          \
  X(RESTART, "RESTART", "RESTART")                                                                \
  X(EXIT, "EXIT", "EXIT")                                                                         \
  X(RESUME, "RESUME", "RESUME")                                                                   \
  X(GET, "GET", "GET")                                                                            \
  X(SHOP, "SHOP", "SHOP")                                                                         \
  X(TAP_AND_HOLD, "TAP_AND_HOLD", "TAP AND HOLD")                                                 \
  X(GET_FREE_TEXT, "GET_FREE_TEXT", "FREE")                                                       \
  X(UNLOCK_RANDOM_TEXT, "UNLOCK_RANDOM_TEXT", "UNLOCK RANDOM")                                    \
  X(SUCCESS_TEXT, "SUCCESS_TEXT", "LEVEL COMPLETE!")                                              \
  X(YOU_FAILED_TEXT, "YOU_FAILED_TEXT", "BASE DESTROYED")                                         \
  X(RETRY_TEXT, "RETRY_TEXT", "RETRY")                                                            \
  X(SECOND_CHANCE_TEXT, "SECOND_CHANCE_TEXT", "SECOND CHANCE")                                    \
  X(OPEN_ALL_TEXT, "OPEN_ALL_TEXT", "OPEN ALL")                                                   \
  X(CONTINUE_TEXT, "CONTINUE_TEXT", "NEXT")                                                       \
  X(ON_TEXT, "ON_TEXT", "ON")                                                                     \
  X(OFF_TEXT, "OFF_TEXT", "OFF")                                                                  \
  X(SHOWROOM_CLAIM_TEXT, "SHOWROOM_CLAIM_TEXT", "CLAIM")                                          \
  X(MUSIC_TEXT, "MUSIC_TEXT", "MUSIC")                                                            \
  /* The game's own texts. */                                                                     \
  X(MENU_TITLE, "MENU_TITLE", "BARREL")                                                           \
  X(MENU_SUBTITLE, "MENU_SUBTITLE", "SIEGE")                                                      \
  X(MENU_TAGLINE, "MENU_TAGLINE", "Hold the line. Drag the cannon.")                              \
  X(PLAY, "PLAY", "PLAY")                                                                         \
  X(TAP_TO_START, "TAP_TO_START", "Tap to start")                                                 \
  X(WIN_MESSAGE, "WIN_MESSAGE", "The line held. On to the next wave!")                            \
  X(FAIL_MESSAGE, "FAIL_MESSAGE", "Upgrade, then try other perks!")                               \
  X(LEVEL_UP, "LEVEL_UP", "LEVEL UP!")                                                            \
  X(CHOOSE_PERK, "CHOOSE_PERK", "Choose a perk")                                                  \
  X(PERK_LEVEL, "PERK_LEVEL", "level {0}")                                                        \
  X(UPGRADE_LEVEL, "UPGRADE_LEVEL", "Lv. {0}")                                                    \
  X(MAX_LEVEL, "MAX", "MAX")                                                                      \
  X(TAP_TO_FAN_FLAMES, "TAP_TO_FAN_FLAMES", "TAP TO FAN THE FLAMES")                              \
  X(AD_NOT_COMPLETED, "AD_NOT_COMPLETED", "Ad is not completed!")                                 \
  X(INTERNET_FAILED, "INTERNET_FAILED", "Internet connection failed!")                            \
  X(TRY_AGAIN_LATER, "TRY_AGAIN_LATER", "Try again later")                                        \
  X(SETTINGS, "SETTINGS", "SETTINGS")                                                             \
  X(SOUND_EFFECTS, "SOUND_EFFECTS", "Sound effects")                                              \
  X(MUSIC_ROW, "MUSIC_ROW", "Music")                                                              \
  X(VIBRATION_ROW, "VIBRATION_ROW", "Vibration")                                                  \
  X(PUSH_NOTIFICATIONS, "PUSH_NOTIFICATIONS", "Notifications")                                    \
  X(SHARE_USAGE_DATA, "SHARE_USAGE_DATA", "Share usage data")                                     \
  X(RATE_US_ROW, "RATE_US_ROW", "Rate us")                                                        \
  X(RESTART_LEVEL, "RESTART_LEVEL", "Restart level")                                              \
  X(DELETE_MY_DATA, "DELETE_MY_DATA", "Delete my data")                                           \
  X(DELETE_CONFIRM_TITLE, "DELETE_CONFIRM_TITLE", "DELETE ALL DATA?")                             \
  X(DELETE_CONFIRM_TEXT, "DELETE_CONFIRM_TEXT",                                                   \
    "Your level, coins, upgrades and settings are erased. This cannot be undone.")                \
  X(DELETE_BUTTON, "DELETE", "DELETE")                                                            \
  X(CANCEL, "CANCEL", "CANCEL")                                                                   \
  X(PAUSED, "PAUSED", "PAUSED")                                                                   \
  X(QUIT_TITLE, "QUIT_TITLE", "QUIT?")                                                            \
  X(QUIT_TEXT, "QUIT_TEXT", "Your progress is saved.")                                            \
  X(QUIT_YES, "QUIT_YES", "QUIT")                                                                 \
  X(QUIT_NO, "QUIT_NO", "STAY")                                                                   \
  X(CLOSE, "CLOSE", "CLOSE")                                                                      \
  X(COFFEE_BREAK_TITLE, "COFFEE_BREAK_TITLE", "COFFEE BREAK")                                     \
  X(COFFEE_BREAK_TEXT, "COFFEE_BREAK_TEXT", "A short ad, then a gift of coins")                   \
  X(COFFEE_BREAK_CLAIM, "COFFEE_BREAK_CLAIM", "GET {0}")                                          \
  X(COFFEE_BREAK_NO_THANKS, "COFFEE_BREAK_NO_THANKS", "No thanks")                                \
  X(PICKUP_HINT_LINE1, "PICKUP_HINT_LINE1", "DRIVE UNDER GEMS AND COINS")                         \
  X(PICKUP_HINT_LINE2, "PICKUP_HINT_LINE2", "TO COLLECT THEM")                                    \
  X(NO_INTERNET_TITLE, "NO_INTERNET_TITLE", "No internet connection")                             \
  X(NO_INTERNET_RETRY_TEXT, "NO_INTERNET_RETRY_TEXT", "Check your connection and try again.")     \
  X(NO_INTERNET_WAIT_TEXT, "NO_INTERNET_WAIT_TEXT", "The game waits until you are back online.")  \
  X(RETRY_BUTTON, "RETRY_BUTTON", "Retry")                                                        \
  X(CONSENT_TITLE, "CONSENT_TITLE", "Usage data")                                                 \
  X(CONSENT_QUESTION, "CONSENT_QUESTION", "Share anonymous usage data to help improve the game?") \
  X(CONSENT_ALLOW, "CONSENT_ALLOW", "Allow")                                                      \
  X(CONSENT_NOT_NOW, "CONSENT_NOT_NOW", "Not now")                                                \
  X(COFFEE_BREAK_GIFT, "COFFEE_BREAK_GIFT", "+{0} Coin!")                                         \
  X(COFFEE_BREAK_TUTORIAL_TEXT, "COFFEE_BREAK_TUTORIAL_TEXT",                                     \
    "Every few minutes the game pauses for a short ad. You get a coin gift each time.")           \
  X(COFFEE_BREAK_GIFT_TITLE, "COFFEE_BREAK_GIFT_TITLE", "YOUR GIFT")                              \
  X(COFFEE_BREAK_GIFT_TEXT, "COFFEE_BREAK_GIFT_TEXT",                                             \
    "A rewarded ad multiplies the gift. This first time, the multiplied gift is free.")           \
  X(OK, "OK", "OK")                                                                               \
  X(MULTIPLY_IT, "MULTIPLY_IT", "MULTIPLY IT")                                                    \
  X(AD_BADGE, "AD_BADGE", "AD")                                                                   \
  X(AD_BREAK, "AD_BREAK", "Ad break")                                                             \
  X(OFFER_HINT, "OFFER_HINT", "Watch an ad to get it again")                                      \
  X(GET_IT, "GET_IT", "GET IT")                                                                   \
  X(NO_THANKS, "NO_THANKS", "No thanks")                                                          \
  X(SUPPORT_CANNON, "SUPPORT_CANNON", "SUPPORT CANNON")

// The names of the game's texts. `Default` is the scheme's placeholder, which writes "Default".
enum class TextName : std::int32_t {
  // Stands outside the list with the fixed value 0, so a value-initialized TextName is Default and
  // the list counts on from 1: TOAST_MESSAGE_AD is 1, HIGH_SCORE is 2. The lookup table puts its
  // own Default entry first to match.
  Default = 0,
// Keeps only the first of the three arguments; the language numbers the names in list order. The
// comma after the last name is allowed in an enumeration. The helper macro is dropped right after
// use, while BS_TEXT_NAMES stays defined so that the source file can expand it again with a macro
// of its own.
#define BS_TEXT_NAME_ENUM(name, key, english) name,
  BS_TEXT_NAMES(BS_TEXT_NAME_ENUM)
#undef BS_TEXT_NAME_ENUM
};

// The asset member of a name ("SOUND"); "Default" for Default, empty for a value outside the
// enumeration.
std::string_view TextNameKey(TextName name);
// The English text shown when no language asset has the name's key.
std::string_view TextNameEnglish(TextName name);
// The name for an asset member, if any.
std::optional<TextName> TextNameFromKey(std::string_view key);
