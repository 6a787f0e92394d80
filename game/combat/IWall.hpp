#pragma once

class Wall;

// Implemented by what bounces off walls (the ricochet bullet); called by a wall whose trigger
// touches it.
class IWall {
 public:
  virtual ~IWall() = default;
  virtual void OnWallInteractEnter(Wall& wall) = 0;
};
