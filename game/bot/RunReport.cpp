/*
 * Turns the records of finished attempts into text: a line for one attempt, a closing line for the
 * run, and a JSON document. Summary and ToJson work out their totals from `levels` at each call,
 * so adding a record needs no other bookkeeping. In both totals a result other than "win" counts
 * as a fail. Summary takes the money from the last record, so records must be appended in the
 * order they were played.
 */
#include "bot/RunReport.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace {

// An empty list gives "-", so its column in the progress line is never blank; {"a", "b"} gives
// "a,b".
std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) {
    if (!out.empty()) out += ",";
    out += item;
  }
  return out.empty() ? "-" : out;
}

}  // namespace

std::string RunReport::ProgressLine(const LevelRecord& r) {
  // snprintf cuts a longer line at 511 characters and still terminates it, so very long perk lists
  // cost the end of the line. The strings made by Join live until the call is over, which keeps
  // their c_str() pointers valid.
  char line[512];
  std::snprintf(line, sizeof line,
                "level %d (asset %d) %-4s  %6.1f s  destroyed %d/%d  base %d/%d  coins +%d = %d  "
                "cannon lv %d  field %.1f/%d  perks %s  bought %s  ads %d+%d $%.4f",
                r.level, r.asset, r.result.c_str(), r.gameSeconds, r.enemiesDestroyed,
                r.enemiesTotal, r.baseHealth, r.baseHealthMax, r.coinsEarned, r.moneyAfter,
                r.cannonLevel, r.enemiesOnFieldMean, r.enemiesOnFieldPeak, Join(r.perks).c_str(),
                Join(r.upgradesBought).c_str(), r.ads.interstitials, r.ads.rewarded,
                r.ads.revenueUsd);
  return line;
}

std::string RunReport::Summary() const {
  const auto wins = std::count_if(levels.begin(), levels.end(),
                                  [](const LevelRecord& r) { return r.result == "win"; });
  // Stays 0 for a run without attempts. The maximum is searched for, since the last attempt need
  // not be the highest level.
  int highest = 0;
  for (const LevelRecord& r : levels) highest = std::max(highest, r.level);
  char line[256];
  std::snprintf(line, sizeof line,
                "autoplay: %zu attempts, %ld wins, %ld fails, highest level %d, money %d",
                levels.size(), static_cast<long>(wins), static_cast<long>(levels.size()) - wins,
                highest, levels.empty() ? 0 : levels.back().moneyAfter);
  return line;
}

std::string RunReport::ToJson() const {
  // ordered_json writes the keys in the order they are assigned below; a plain json object would
  // sort them by name.
  nlohmann::ordered_json root;
  // A run without a seed still gets the key, with null as its value. Both branches are wrapped
  // because the conditional needs one common type.
  root["seed"] = seed ? nlohmann::ordered_json(*seed) : nlohmann::ordered_json(nullptr);
  root["skill"] = skill;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  int wins = 0;
  AdsRecord ads;
  for (const LevelRecord& r : levels) {
    nlohmann::ordered_json level;
    level["level"] = r.level;
    level["asset"] = r.asset;
    level["result"] = r.result;
    // Rounded to tenths: 83.46 becomes 834.6, then 835, and is written as 83.5.
    level["game_seconds"] = std::round(r.gameSeconds * 10.0) / 10.0;
    level["enemies_destroyed"] = r.enemiesDestroyed;
    level["enemies_total"] = r.enemiesTotal;
    level["base_health"] = r.baseHealth;
    level["base_health_max"] = r.baseHealthMax;
    level["coins_earned"] = r.coinsEarned;
    level["money_after"] = r.moneyAfter;
    level["cannon_level"] = r.cannonLevel;
    level["enemies_on_field_mean"] = std::round(r.enemiesOnFieldMean * 10.0) / 10.0;
    level["enemies_on_field_peak"] = r.enemiesOnFieldPeak;
    level["perks"] = r.perks;
    level["upgrades_bought"] = r.upgradesBought;
    level["ads"] = {{"interstitials", r.ads.interstitials},
                    {"rewarded", r.ads.rewarded},
                    {"revenue_usd", std::round(r.ads.revenueUsd * 1e6) / 1e6}};
    list.push_back(std::move(level));
    if (r.result == "win") ++wins;
    ads.interstitials += r.ads.interstitials;
    ads.rewarded += r.ads.rewarded;
    // Sums the unrounded revenue; the total is rounded to millionths once, below, so the rounding
    // errors of single attempts do not add up.
    ads.revenueUsd += r.ads.revenueUsd;
  }
  root["levels"] = std::move(list);
  root["summary"] = {{"attempts", levels.size()},
                     {"wins", wins},
                     {"fails", static_cast<int>(levels.size()) - wins},
                     {"ads",
                      {{"interstitials", ads.interstitials},
                       {"rewarded", ads.rewarded},
                       {"revenue_usd", std::round(ads.revenueUsd * 1e6) / 1e6}}}};
  return root.dump(2) + "\n";
}
