#pragma once

class CanonController;

// Set-up call made by the cannon on every implementing component of its object tree (root
// included), in tree order.
class ICanonInit {
 public:
  virtual ~ICanonInit() = default;
  virtual void OnCanonInit(CanonController& canon) = 0;
};
