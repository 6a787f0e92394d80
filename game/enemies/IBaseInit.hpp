#pragma once

class BaseManager;

// Set-up call made by the base when it wakes, on every implementing component of its hierarchy.
class IBaseInit {
 public:
  virtual ~IBaseInit() = default;
  virtual void OnBaseInteractEnter(BaseManager& baseManager) = 0;
};
