/*
 * Simulates an ad mediation sdk with timers and seeded random draws. Requests such as Load and
 * Show put timed actions into pending_; Pump runs those that are due, and they change unit state
 * and add callbacks to batch_. Flush passes the batch to a worker thread, which posts it to the
 * main-thread queue, so callbacks never run inside the request that caused them. Initialize must
 * have taken effect before a load can succeed, and Pump must keep being called for time to have
 * any effect. Only the handoff between Flush and the worker is guarded by mutex_.
 */
#include "platform/ads/StandInMediationSdk.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/Console.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MainThreadQueue.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "platform/ads/HouseAdOverlay.hpp"
#include "platform/ads/StandInAdDriver.hpp"

namespace platform::ads {

namespace {

constexpr int kNoFill = 204;
constexpr int kNotInitialized = -5601;
constexpr int kNotReady = -24;
constexpr int kAlreadyShowing = -23;
constexpr int kDisplayFailed = -4205;

// This word goes into AdInfo and so reaches the callbacks, while KindName serves the log messages.
// The return after the switch covers values outside the enum.
const char* FormatWord(StandInMediationSdk::Format format) {
  switch (format) {
    case StandInMediationSdk::Format::Interstitial:
      return "INTER";
    case StandInMediationSdk::Format::Rewarded:
      return "REWARDED";
    case StandInMediationSdk::Format::Banner:
      return "BANNER";
  }
  return "INTER";
}

const char* KindName(StandInMediationSdk::Format format) {
  switch (format) {
    case StandInMediationSdk::Format::Interstitial:
      return "interstitial";
    case StandInMediationSdk::Format::Rewarded:
      return "rewarded";
    case StandInMediationSdk::Format::Banner:
      return "banner";
  }
  return "interstitial";
}

// The networks the house ads are served by.
constexpr const char* kNetworks[] = {"Halvex House", "Halvex Exchange"};

std::string Seconds(double t) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", t);
  return text;
}

}  // namespace

// Prices per thousand impressions; FinishLoad divides by 1000 to get the revenue of one ad. The
// vectors are static, so the returned reference stays valid.
const std::vector<double>& StandInMediationSdk::EcpmTable(Format format) {
  static const std::vector<double> kInterstitial{7.5, 10.0, 12.5, 16.0};
  static const std::vector<double> kRewarded{14.0, 18.5, 22.0, 28.0};
  static const std::vector<double> kBanner{0.35, 0.6, 0.9};
  switch (format) {
    case Format::Interstitial:
      return kInterstitial;
    case Format::Rewarded:
      return kRewarded;
    case Format::Banner:
      return kBanner;
  }
  return kInterstitial;
}

StandInMediationSdk::StandInMediationSdk(StandInAdConfig config)
    : config_(std::move(config)), rng_(config_.seed) {
  // Started in the body, when all members exist, because the loop uses the mutex and the queues
  // straight away.
  thread_ = std::thread([this] { DeliveryLoop(); });
}

StandInMediationSdk::~StandInMediationSdk() {
  {
    // Set under the lock, so the worker cannot test the flag, miss the notification and then sleep
    // for good.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  // The worker posts what is still in handoff_ before it ends. Joining here keeps it from touching
  // members that are about to be destroyed.
  if (thread_.joinable()) thread_.join();
  // The driver and the overlays hold raw pointers to this object, so they are cleared before it
  // goes. Without a current world there is nothing to look up.
  if (StandInAdDriver* driver = engine::World::HasCurrent() ? driver_.Get() : nullptr) {
    driver->sdk = nullptr;
    for (HouseAdOverlay* overlay :
         engine::World::Current().FindObjectsOfType<HouseAdOverlay>(true)) {
      overlay->sdk = nullptr;
    }
    engine::World::Current().Destroy(driver->gameObject());
  }
}

double StandInMediationSdk::Now() {
  return engine::Time::RealTime();
}

// Gives a value from 0 up to but not including 1 by dividing a 32-bit draw by 2^32, so a rate of 0
// never passes a "less than" test and a rate of 1 does each time. All draws share one generator:
// adding or reordering a call changes every later outcome for the same seed.
double StandInMediationSdk::Uniform() {
  return static_cast<double>(rng_()) / 4294967296.0;
}

// The sequence number keeps actions with the same due time apart and runs them in the order they
// were added.
void StandInMediationSdk::At(double due, Action action) {
  pending_.emplace(std::make_pair(due, nextSeq_++), std::move(action));
}

// Only collects; nothing leaves until Flush, which Pump, Close and PressAd call.
void StandInMediationSdk::Deliver(Delivery delivery) {
  batch_.push_back(std::move(delivery));
}

// Callers test verbose_ first, so that quiet runs build no message text.
void StandInMediationSdk::Log(const std::string& text) const {
  if (verbose_) engine::Console::Log("[ads stand-in] " + text);
}

void StandInMediationSdk::SetSdkKey(const std::string& key) {
  sdkKey_ = key;
}

void StandInMediationSdk::SetVerboseLogging(bool enabled) {
  verbose_ = enabled;
}

// Creates the object that drives Pump, with the overlay as its child, unless one is still alive.
// With no current world it does nothing, so later calls to Initialize or CreateBanner try again.
void StandInMediationSdk::EnsureDriver() {
  if (driver_.Get() != nullptr || !engine::World::HasCurrent()) return;
  engine::World& world = engine::World::Current();
  engine::GameObject& object = world.CreateObject("MediationStandIn");
  world.DontDestroyOnLoad(object);
  auto& driver = object.AddComponent<StandInAdDriver>();
  // Set after AddComponent has returned; until then the component must cope with a null sdk, as
  // Update does.
  driver.sdk = this;
  driver_ = &driver;
  engine::GameObject& overlay = world.CreateObject("HouseAdOverlay", &object.transform());
  overlay.AddComponent<HouseAdOverlay>().sdk = this;
}

void StandInMediationSdk::Initialize() {
  // Comes before the guard, so a repeated Initialize can still make the driver if there was no
  // world the first time.
  EnsureDriver();
  if (initializing_ || initialized_) return;
  initializing_ = true;
  if (verbose_) {
    Log("initialising (" + std::string(HasSdkKey() ? "SDK key set" : "no SDK key") + ")");
  }
  At(Now() + config_.initDelay, [this] {
    initialized_ = true;
    char configuration[256];
    std::snprintf(configuration, sizeof configuration,
                  "{\"network\":\"stand-in\",\"country_code\":\"ZZ\",\"consent_flow\":\"none\","
                  "\"test_mode\":true,\"fill_rate\":%.2f}",
                  config_.fillRate);
    const std::string text = configuration;
    if (verbose_) Log("initialised");
    // The lambda holds its own string, because the local buffer is gone by the time the callback
    // runs.
    Deliver([text](MediationCallbacks& c) { c.SdkInitialized.Invoke(text); });
  });
}

// Common path for the three formats, also used for expiry reloads and banner refreshes. It creates
// the unit on first use, and each load that starts ends in FinishLoad after a random latency.
void StandInMediationSdk::Load(const std::string& adUnit, Format format) {
  Unit& unit = units_[adUnit];
  unit.format = format;
  if (!initialized_) {
    if (verbose_) {
      Log(std::string(KindName(format)) + " load of " + adUnit + " refused: not initialised");
    }
    // Scheduled for now instead of delivered directly, so the refusal arrives through Pump like
    // any other answer.
    At(Now(), [this, adUnit, format] {
      const AdError error{kNotInitialized, "SDK not initialized"};
      Deliver([adUnit, error, format](MediationCallbacks& c) {
        if (format == Format::Interstitial) c.InterstitialLoadFailed.Invoke(adUnit, error);
        if (format == Format::Rewarded) c.RewardedLoadFailed.Invoke(adUnit, error);
        if (format == Format::Banner) c.BannerLoadFailed.Invoke(adUnit, error);
      });
    });
    return;
  }
  if (verbose_) {
    Log(std::string(KindName(format)) + " load of " + adUnit + " requested at " + Seconds(Now()) +
        " s");
  }
  if (unit.loading) return;  // answered by the load under way
  unit.loading = true;
  // Marks this load. FinishLoad and the expiry timer compare it with the unit's serial, and since
  // numbers are not reused per unit, a banner destroyed and created again does not match old
  // timers.
  const std::uint64_t serial = nextSerial_++;
  unit.serial = serial;
  // Spread evenly between the two limits: with 1 and 3 seconds, a draw of 0.25 gives 1.5.
  const double latency =
      config_.loadLatencyMin + Uniform() * (config_.loadLatencyMax - config_.loadLatencyMin);
  At(Now() + latency, [this, adUnit, serial] { FinishLoad(adUnit, serial); });
}

// Decides fill, price and network for one load, then starts the expiry timer and, for banners, the
// refresh timer.
void StandInMediationSdk::FinishLoad(const std::string& adUnit, std::uint64_t serial) {
  auto it = units_.find(adUnit);
  // Drops the result if the unit was destroyed, or destroyed and created again, while the load was
  // under way.
  if (it == units_.end() || it->second.serial != serial || !it->second.loading) return;
  Unit& unit = it->second;
  unit.loading = false;
  const Format format = unit.format;
  const bool filled = Uniform() < config_.fillRate;
  if (!filled) {
    if (verbose_) Log(std::string(KindName(format)) + " " + adUnit + ": no fill");
    // A cached ad from before stays usable.
    if (unit.loaded) {
      // The kept ad is reported as loaded under its old info, so the caller sees no failure even
      // though this load brought nothing.
      const AdInfo info = unit.info;
      Deliver([adUnit, info, format](MediationCallbacks& c) {
        if (format == Format::Interstitial) c.InterstitialLoaded.Invoke(adUnit, info);
        if (format == Format::Rewarded) c.RewardedLoaded.Invoke(adUnit, info);
        if (format == Format::Banner) c.BannerLoaded.Invoke(adUnit, info);
      });
      return;
    }
    const AdError error{kNoFill, "No fill"};
    Deliver([adUnit, error, format](MediationCallbacks& c) {
      if (format == Format::Interstitial) c.InterstitialLoadFailed.Invoke(adUnit, error);
      if (format == Format::Rewarded) c.RewardedLoadFailed.Invoke(adUnit, error);
      if (format == Format::Banner) c.BannerLoadFailed.Invoke(adUnit, error);
    });
    return;
  }
  const std::vector<double>& table = EcpmTable(format);
  // A draw of 0.6 on four prices gives 2.4, so index 2; for an interstitial that is 12.5, or
  // 0.0125 per ad. The min keeps the index inside the table should rounding reach its size.
  const auto pick = std::min(table.size() - 1, static_cast<std::size_t>(Uniform() * table.size()));
  const auto network = static_cast<std::size_t>(Uniform() * 2.0) % 2;
  unit.loaded = true;
  unit.info = AdInfo{adUnit, FormatWord(format), kNetworks[network], "", table[pick] / 1000.0};
  if (verbose_) Log(std::string(KindName(format)) + " " + adUnit + " loaded");
  const AdInfo info = unit.info;
  const double expiry = Now() + config_.expirySeconds;
  At(expiry, [this, adUnit, serial] {
    auto found = units_.find(adUnit);
    // Does nothing if the ad was used up by Show, or if another load has begun since and changed
    // the serial.
    if (found == units_.end() || found->second.serial != serial || !found->second.loaded) return;
    if (verbose_) {
      Log(std::string(KindName(found->second.format)) + " " + adUnit + " expired; reloading");
    }
    found->second.loaded = false;
    Load(adUnit, found->second.format);
  });
  Deliver([adUnit, info, format](MediationCallbacks& c) {
    if (format == Format::Interstitial) c.InterstitialLoaded.Invoke(adUnit, info);
    if (format == Format::Rewarded) c.RewardedLoaded.Invoke(adUnit, info);
    if (format == Format::Banner) c.BannerLoaded.Invoke(adUnit, info);
  });
  if (format == Format::Banner) {
    // A banner already on screen earns as soon as its new ad arrives. One that is loaded first and
    // shown later earns in ShowBanner.
    if (unit.shown) {
      Deliver([adUnit, info](MediationCallbacks& c) { c.BannerRevenuePaid.Invoke(adUnit, info); });
    }
    if (unit.autoRefresh) {
      // The conditions are tested again when the timer fires, so destroying the banner or stopping
      // its refresh in the meantime takes effect.
      At(Now() + config_.bannerRefresh, [this, adUnit] {
        auto found = units_.find(adUnit);
        if (found != units_.end() && found->second.created && found->second.autoRefresh) {
          Load(adUnit, Format::Banner);
        }
      });
    }
  }
}

void StandInMediationSdk::LoadInterstitial(const std::string& adUnit) {
  Load(adUnit, Format::Interstitial);
}

bool StandInMediationSdk::IsInterstitialReady(const std::string& adUnit) const {
  const auto it = units_.find(adUnit);
  return it != units_.end() && it->second.format == Format::Interstitial && it->second.loaded;
}

void StandInMediationSdk::ShowInterstitial(const std::string& adUnit, const std::string& placement,
                                           const std::string& /*customData*/) {
  Show(adUnit, Format::Interstitial, placement);
}

void StandInMediationSdk::LoadRewardedAd(const std::string& adUnit) {
  Load(adUnit, Format::Rewarded);
}

bool StandInMediationSdk::IsRewardedAdReady(const std::string& adUnit) const {
  const auto it = units_.find(adUnit);
  return it != units_.end() && it->second.format == Format::Rewarded && it->second.loaded;
}

void StandInMediationSdk::ShowRewardedAd(const std::string& adUnit, const std::string& placement,
                                         const std::string& /*customData*/) {
  Show(adUnit, Format::Rewarded, placement);
}

// Starts a full-screen ad or reports why it cannot. The checks run in a fixed order: another ad
// showing, no matching ad loaded, then a random display failure. On success the overlay picks up
// showing_, and timers take care of the reward and of a simulated viewer's close.
void StandInMediationSdk::Show(const std::string& adUnit, Format format,
                               const std::string& placement) {
  // Captures by value, since it runs from a later action when the arguments of Show no longer
  // exist.
  const auto fail = [this, adUnit, format](int code, const char* message, const AdInfo& info) {
    if (verbose_) {
      Log(std::string(KindName(format)) + " " + adUnit + " failed to display: " + message);
    }
    const AdError error{code, message};
    Deliver([adUnit, error, info, format](MediationCallbacks& c) {
      if (format == Format::Interstitial) c.InterstitialDisplayFailed.Invoke(adUnit, error, info);
      if (format == Format::Rewarded) c.RewardedDisplayFailed.Invoke(adUnit, error, info);
    });
  };
  auto it = units_.find(adUnit);
  const bool ready = it != units_.end() && it->second.format == format && it->second.loaded;
  // Tested before the ad is used up, so a refused second ad stays loaded and can be shown later.
  if (showing_) {
    At(Now(), [fail] { fail(kAlreadyShowing, "Another ad is already showing", AdInfo{}); });
    return;
  }
  if (!ready) {
    At(Now(), [fail] { fail(kNotReady, "Ad not ready", AdInfo{}); });
    return;
  }
  Unit& unit = it->second;
  unit.loaded = false;  // used up, shown or not
  AdInfo info = unit.info;
  // Goes into the copy, so the unit's own info keeps its empty placement.
  info.placement = placement;
  if (Uniform() < config_.displayFailureRate) {
    At(Now(), [fail, info] { fail(kDisplayFailed, "Ad failed to display", info); });
    return;
  }
  const double now = Now();
  Showing shown;
  shown.format = format;
  shown.adUnit = adUnit;
  shown.info = info;
  shown.startedAt = now;
  shown.closeAllowedAt = now + (format == Format::Interstitial ? config_.interstitialCloseAfter
                                                               : config_.rewardedEarlyCloseAfter);
  // For an interstitial this is only a filler; the reward action below is scheduled for rewarded
  // ads alone.
  shown.rewardAt = format == Format::Rewarded ? now + config_.rewardedLength : now;
  shown.creative =
      static_cast<int>(Uniform() * HouseAdOverlay::kCreativeCount) % HouseAdOverlay::kCreativeCount;
  showing_ = shown;
  // Identifies this showing. Timers compare it, so one left over from an ad that was closed early
  // cannot reward or close the next.
  const std::uint64_t serial = ++showSerial_;
  if (verbose_) {
    Log(std::string(KindName(format)) + " " + adUnit + " displayed at " + Seconds(now) + " s");
  }
  // Displayed and revenue share one delivery, so nothing can come between them.
  Deliver([adUnit, info, format](MediationCallbacks& c) {
    if (format == Format::Interstitial) {
      c.InterstitialDisplayed.Invoke(adUnit, info);
      c.InterstitialRevenuePaid.Invoke(adUnit, info);
    } else {
      c.RewardedDisplayed.Invoke(adUnit, info);
      c.RewardedRevenuePaid.Invoke(adUnit, info);
    }
  });
  if (format == Format::Rewarded) {
    At(shown.rewardAt, [this, serial] {
      // An ad closed before rewardAt ends here without a reward.
      if (!showing_ || showSerial_ != serial) return;
      showing_->rewardGranted = true;
      const std::string unitId = showing_->adUnit;
      const AdInfo adInfo = showing_->info;
      if (verbose_) Log("rewarded " + unitId + " reward granted");
      Deliver([unitId, adInfo](MediationCallbacks& c) {
        c.RewardedReceivedReward.Invoke(unitId, AdReward{"coins", 1}, adInfo);
      });
    });
  }
  using Viewer = StandInAdConfig::Viewer;
  // A person closes the ad through the overlay, so no close is scheduled.
  if (config_.viewer == Viewer::Person) return;
  bool early = config_.viewer == Viewer::CloseEarly;
  if (config_.viewer == Viewer::Mix) early = Uniform() < config_.mixEarlyShare;
  double closeAt = shown.closeAllowedAt;
  // A viewer who watches to the end closes at rewardAt plus the reaction time. Even with a
  // reaction of 0 the reward comes first, because it was added earlier with the same due time.
  if (format == Format::Rewarded && !early) closeAt = shown.rewardAt;
  At(closeAt + config_.viewerReaction, [this, serial] {
    if (showing_ && showSerial_ == serial) PressClose();
  });
}

// Returns true only if this press closed the ad. The button, Escape and the simulated viewer all
// come through here, so the closing time holds for each of them.
bool StandInMediationSdk::PressClose() {
  if (!showing_) return false;
  const double now = Now();
  if (now < showing_->closeAllowedAt) return false;
  Close();
  return true;
}

// Needs a running showing, which PressClose has checked. The record is copied before the reset
// because the log and the callback still need it.
void StandInMediationSdk::Close() {
  const Showing closed = *showing_;
  showing_.reset();
  if (verbose_) {
    Log(std::string(KindName(closed.format)) + " " + closed.adUnit + " hidden at " +
        Seconds(Now()) + " s" +
        (closed.format == Format::Rewarded && !closed.rewardGranted ? " (closed early)" : ""));
  }
  Deliver([closed](MediationCallbacks& c) {
    if (closed.format == Format::Interstitial) {
      c.InterstitialHidden.Invoke(closed.adUnit, closed.info);
    } else {
      c.RewardedHidden.Invoke(closed.adUnit, closed.info);
    }
  });
  // Sends the hidden event now instead of at the next Pump. Within Pump this also sends whatever
  // earlier actions had batched, in order.
  Flush();
}

// Reports a click and leaves the ad open; repeated presses report repeated clicks.
void StandInMediationSdk::PressAd() {
  if (!showing_) return;
  const Showing shown = *showing_;
  Deliver([shown](MediationCallbacks& c) {
    if (shown.format == Format::Interstitial) {
      c.InterstitialClicked.Invoke(shown.adUnit, shown.info);
    } else {
      c.RewardedClicked.Invoke(shown.adUnit, shown.info);
    }
  });
  Flush();
}

// Makes sure an overlay exists to draw the strip, then starts the first load. The unit must be
// marked as created before LoadBanner, ShowBanner and the refresh timer will act on it.
void StandInMediationSdk::CreateBanner(const std::string& adUnit, BannerPosition position) {
  EnsureDriver();
  Unit& unit = units_[adUnit];
  unit.format = Format::Banner;
  unit.created = true;
  unit.position = position;
  if (verbose_) Log("banner " + adUnit + " created");
  Load(adUnit, Format::Banner);
}

void StandInMediationSdk::LoadBanner(const std::string& adUnit) {
  auto it = units_.find(adUnit);
  if (it == units_.end() || !it->second.created) return;
  Load(adUnit, Format::Banner);
}

// Cancels no timer; a refresh already scheduled finds the flag off when it fires.
void StandInMediationSdk::StopBannerAutoRefresh(const std::string& adUnit) {
  auto it = units_.find(adUnit);
  if (it != units_.end()) it->second.autoRefresh = false;
}

// Revenue is reported once per change from hidden to shown, and only if an ad is loaded; a
// repeated call returns early.
void StandInMediationSdk::ShowBanner(const std::string& adUnit) {
  auto it = units_.find(adUnit);
  if (it == units_.end() || !it->second.created || it->second.shown) return;
  it->second.shown = true;
  if (it->second.loaded) {
    const AdInfo info = it->second.info;
    At(Now(), [this, adUnit, info] {
      Deliver([adUnit, info](MediationCallbacks& c) { c.BannerRevenuePaid.Invoke(adUnit, info); });
    });
  }
}

// Only hides: the loaded ad stays, and loads and refreshes carry on.
void StandInMediationSdk::HideBanner(const std::string& adUnit) {
  auto it = units_.find(adUnit);
  if (it != units_.end()) it->second.shown = false;
}

// Erasing the unit is enough to disarm its timers, as they look it up by name and find nothing.
// Units of other formats are left alone.
void StandInMediationSdk::DestroyBanner(const std::string& adUnit) {
  auto it = units_.find(adUnit);
  if (it != units_.end() && it->second.format == Format::Banner) units_.erase(it);
}

// True if at least one banner is created, shown and loaded; the overlay draws one strip however
// many qualify.
bool StandInMediationSdk::BannerVisible() const {
  return std::any_of(units_.begin(), units_.end(), [](const auto& entry) {
    return entry.second.format == Format::Banner && entry.second.created && entry.second.shown &&
           entry.second.loaded;
  });
}

// Runs due actions by time, then by order of adding, and sends their callbacks together. The time
// is read once, so the loop measures all entries against the same moment, including those added
// while it runs.
void StandInMediationSdk::Pump() {
  const double now = Now();
  while (!pending_.empty() && pending_.begin()->first.first <= now) {
    // Moved out and erased before the call, because the action may add entries to pending_.
    Action action = std::move(pending_.begin()->second);
    pending_.erase(pending_.begin());
    action();
  }
  Flush();
}

// Hands the batch to the worker and blocks until it has been posted, so deliveries keep their
// order across calls. It waits for the posting only, not for the callbacks to run.
void StandInMediationSdk::Flush() {
  if (batch_.empty()) return;
  std::vector<std::function<void()>> tasks;
  tasks.reserve(batch_.size());
  std::weak_ptr<int> alive = alive_;
  for (Delivery& delivery : batch_) {
    tasks.emplace_back([this, alive, delivery = std::move(delivery)] {
      // A posted task can outlive this object. The weak pointer is tested before this or
      // callbacks_ is touched.
      if (alive.expired()) return;
      delivery(callbacks_);
    });
  }
  batch_.clear();
  std::unique_lock lock(mutex_);
  handoff_.insert(handoff_.end(), std::make_move_iterator(tasks.begin()),
                  std::make_move_iterator(tasks.end()));
  // Counts handoffs. The worker copies sent_ together with the tasks it takes, so posted_ reaching
  // this number means that this batch is in the queue.
  const std::uint64_t ticket = ++sent_;
  wake_.notify_one();
  done_.wait(lock, [&] { return posted_ >= ticket; });
}

void StandInMediationSdk::DeliveryLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Testing handoff_ in the predicate means that work added while the lock was released is found
    // without a new notification.
    wake_.wait(lock, [this] { return stop_ || !handoff_.empty(); });
    // An empty handoff can only mean stop_ here, so tasks handed over before the stop are still
    // posted.
    if (handoff_.empty()) return;  // stopping
    std::vector<std::function<void()>> tasks = std::move(handoff_);
    // A moved-from vector has no guaranteed content; clearing makes it empty for certain.
    handoff_.clear();
    const std::uint64_t ticket = sent_;
    deliveryThread_ = std::this_thread::get_id();
    // Posting happens without the lock, so the main-thread queue is never entered while mutex_ is
    // held.
    lock.unlock();
    for (auto& task : tasks) engine::MainThreadQueue::Shared().Post(std::move(task));
    lock.lock();
    posted_ = ticket;
    done_.notify_all();
  }
}

// Takes the lock because the worker writes the id under it, each time it picks up a batch.
std::thread::id StandInMediationSdk::DeliveryThread() const {
  std::lock_guard lock(mutex_);
  return deliveryThread_;
}

}  // namespace platform::ads
