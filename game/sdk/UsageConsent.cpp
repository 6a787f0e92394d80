/*
 * Keeps the answer as an integer preference, 1 for yes, and passes it to the run's services. Apply
 * reads through Get, so without a stored answer the services keep the consent they already have.
 */
#include "sdk/UsageConsent.hpp"

#include "engine/platform/PrefStore.hpp"
#include "platform/ServicesContext.hpp"

std::optional<bool> UsageConsent::Get() {
  if (!engine::PrefStore::IsOpen()) return std::nullopt;
  const engine::PrefStore& store = engine::PrefStore::Instance();
  if (!store.HasKey(PKEY_USAGE_DATA_CONSENT)) return std::nullopt;
  return store.GetInt(PKEY_USAGE_DATA_CONSENT, 0) == 1;
}

void UsageConsent::Set(bool granted) {
  // With no open store the answer still reaches the services, but is not kept.
  if (engine::PrefStore::IsOpen()) {
    engine::PrefStore::Instance().SetInt(PKEY_USAGE_DATA_CONSENT, granted ? 1 : 0);
  }
  platform::ServicesContext::Get().SetConsent(granted);
}

void UsageConsent::Apply() {
  if (const auto answer = Get()) platform::ServicesContext::Get().SetConsent(*answer);
}
