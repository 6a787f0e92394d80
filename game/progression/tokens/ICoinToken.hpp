#pragma once

class CoinToken;

// Implemented by the cannon's trigger; called by a coin token whose trigger touches it.
class ICoinToken {
 public:
  virtual ~ICoinToken() = default;
  virtual void OnCoinTokenInteract(CoinToken& token) = 0;
};
