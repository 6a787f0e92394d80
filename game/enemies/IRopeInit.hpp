#pragma once

class RopeController;

// Set-up call made by the rope on its first frame, on every implementing component of its
// hierarchy.
class IRopeInit {
 public:
  virtual ~IRopeInit() = default;
  virtual void OnRopeInit(RopeController& ropeController) = 0;
};
