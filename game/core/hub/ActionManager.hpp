#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/types/AudioType.hpp"
#include "core/types/CurrencyType.hpp"
#include "core/types/EventSourceType.hpp"
#include "core/types/PermaUpgradeType.hpp"
#include "core/types/PoolType.hpp"
#include "core/types/RewardedAdResult.hpp"
#include "core/types/RewardedType.hpp"
#include "core/types/SettingButtonType.hpp"
#include "core/types/UpgradeType.hpp"
#include "engine/core/Event.hpp"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace Halvex {
class ParticleManager;
}  // namespace Halvex

class BaseManager;
class CanonController;
class EnemyBase;
class ExperienceToken;
class GameDataManager;
class MaterialManager;
class PerkData;
class PerkPanelManager;
class SpriteManager;
class UpgradeManager;

// Named callback signatures of the hub. A handler of one of them is a
// std::function<Signature> or a member function with the same parameters.

// Rewarded advertisement request: `advertisementReadyStatus` tells whether an advertisement can
// be shown; `onAdvertisementComplete` receives how it ended and where the reward came from. Either
// callback may be empty.
using ShowRWAdvertisement =
    void(std::function<void(bool)> advertisementReadyStatus,
         std::function<void(RewardedAdResult, EventSourceType)> onAdvertisementComplete,
         bool useADTicketIfAvailable);
// Interstitial request: `onInterstitialComplete` receives whether one was shown;
// `onAdvertisementComplete` runs when it has ended.
using ShowInterAdvertisement = void(std::function<void(bool)> onInterstitialComplete,
                                    std::function<void()> onAdvertisementComplete);
// A prepared, not yet playing audio source, or nullptr.
using GetAudioDelegate = engine::AudioSource*(AudioType type, bool playOnAwake,
                                              engine::Transform* parent, bool returnPoolOnComplete);
// A playing audio source, or nullptr.
using PlayAudioDelegate = engine::AudioSource*(AudioType type, bool returnToPool,
                                               engine::Transform* parent);
// A counted pause request: true adds one, false releases one.
using TimeScaleStatusDelegate = void(bool stopTimeScale);

// The process-wide hub through which scene components and persistent services reach each other
// without holding references. Every member is a static engine::Event slot used in one of three
// ways: an event (subscribers Add, the owner Invokes), a provider (one component Assigns or Adds,
// others Invoke and use the last handler's result) or a request (a service installs the handler
// that does the work, clients Invoke). The hub has no behaviour of its own beyond
// ClearActionManagerData.
//
// Slots hold callbacks only, never ownership. Raw pointers passed through them are valid for the
// duration of the call; keep a Handle, not the pointer, across frames.
//
// Every slot is declared in BS_ACTION_MANAGER_SLOTS below and nowhere else: the same list
// declares the members, drives ForEachSlot and therefore ClearActionManagerData, so a slot added
// to the list is cleared with the rest. Do not declare a slot outside the list.
//
// Main thread only.
//
// Entries are X(Name, Signature). Class types whose name is also a slot name are written with
// a leading "::" so the member does not change the meaning of the type inside the class.
#define BS_ACTION_MANAGER_SLOTS(X)                                                      \
  /* Advertising. */                                                                    \
  X(OnInterstitialCoffeeBreakStatusChanged, void(bool))                                 \
  X(BannerButtonClicked, void())                                                        \
  X(OnRewardedWatched, void())                                                          \
  X(OnRWStatusChanged, void(bool))                                                      \
  X(OnBannerRefreshRequested, void())                                                   \
  X(ShowInterstitialAd, ShowInterAdvertisement)                                         \
  X(ShowRewardedAd, ShowRWAdvertisement)                                                \
  X(IsBannerActive, bool())                                                             \
  X(OnInterstitialCoffeeBreakRequested, ShowInterAdvertisement)                         \
  X(AdvertisementTicketCountChanged, void())                                            \
  /* Game. */                                                                           \
  X(TotalEarnedMoney, int())                                                            \
  X(BaseManager, ::BaseManager*())                                                      \
  X(Player, CanonController*())                                                         \
  X(PlayerTransform, engine::Transform*())                                              \
  X(OnCreateNewCanonPart, void(glm::vec3 position, PerkData * perkData))                \
  X(OnEnemyDie, void(EnemyBase*))                                                       \
  X(OnEnemyDestroyed, void(EnemyBase*))                                                 \
  X(OnLevelUp, void())                                                                  \
  X(ExperienceGain, void(ExperienceToken*))                                             \
  X(GameDataManager, ::GameDataManager*())                                              \
  X(GetXRayPos, float())                                                                \
  X(IsTutorialShown, bool())                                                            \
  X(Upgrade, void(PerkData * perkData, bool fromOffer))                                 \
  X(PerkPanelManager, ::PerkPanelManager*())                                            \
  X(IsObtained, bool(UpgradeType))                                                      \
  X(ActivateRewarded, void(RewardedType))                                               \
  X(UpgradeManager, ::UpgradeManager*())                                                \
  X(PermaUpgrade, void(PermaUpgradeType))                                               \
  X(GetCurrencyPlaceTR, engine::Transform*(CurrencyType))                               \
  X(OnMoneyChanged, void())                                                             \
  X(OnDiamondChanged, void())                                                           \
  X(GetItemFromPool,                                                                    \
    engine::GameObject*(PoolType type, glm::vec3 position, engine::Transform * parent)) \
  X(ReturnItemToPool, void(engine::GameObject * poolable, PoolType type))               \
  X(OnSpeedChanged, void(float currentValue, glm::vec2 border))                         \
  X(SpeedMultiplier, float())                                                           \
  X(ParticleManager, ::Halvex::ParticleManager*())                                      \
  X(MaterialManager, ::MaterialManager*())                                              \
  X(SpriteManager, ::SpriteManager*())                                                  \
  X(PopGhostText, void(const std::string& message, glm::vec3 position, float range))    \
  X(ChangeTimeScaleStatus, TimeScaleStatusDelegate)                                     \
  /* Services and presentation. */                                                      \
  X(OnInternetConnectionFailed, void())                                                 \
  X(OnInternetConnectionSuccess, void())                                                \
  X(ShowToastMessage, void(const std::string& text))                                    \
  X(GetAudioSource, GetAudioDelegate)                                                   \
  X(PlayAudio, PlayAudioDelegate)                                                       \
  X(GetRandomPitchValue, float(AudioType))                                              \
  X(OnAudioSliderChanged, void(SettingButtonType, float value))                         \
  X(OnTimeScaleChanged, void())                                                         \
  X(OnApplicationFocus, void(bool hasFocus))

class ActionManager {
 public:
  ActionManager() = delete;

#define BS_ACTION_MANAGER_DECLARE_SLOT(name, signature) static inline engine::Event<signature> name;
  BS_ACTION_MANAGER_SLOTS(BS_ACTION_MANAGER_DECLARE_SLOT)
#undef BS_ACTION_MANAGER_DECLARE_SLOT

  // Calls visit(name, slot) for every slot, in declaration order; `name` is a const char*.
  template <typename Visitor>
  static void ForEachSlot(Visitor&& visit) {
#define BS_ACTION_MANAGER_VISIT_SLOT(name, signature) visit(#name, name);
    BS_ACTION_MANAGER_SLOTS(BS_ACTION_MANAGER_VISIT_SLOT)
#undef BS_ACTION_MANAGER_VISIT_SLOT
  }

  // Empties every slot, whatever its kind, including those filled by persistent services.
  // Notifies nobody. Called right before the game scene is reloaded, so that no handler of a
  // destroyed scene component survives the reload.
  static void ClearActionManagerData();
};
