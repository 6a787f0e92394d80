#pragma once

class BulletBase;

// Implemented by what bullets can hit (the enemy). A bullet whose trigger touches a collider
// calls this on every component of that collider's object that implements it. The bullet's
// contract, so it lives with the bullets: what can be hit includes it from above.
class IBullet {
 public:
  virtual ~IBullet() = default;
  virtual void OnBulletInteractEnter(BulletBase& bullet) = 0;
};
