#pragma once

#include "engine/ui/PointerEvent.hpp"

namespace engine {

// Implemented by components (alongside Component) that react to the primary pointer. UISystem
// finds the top-most raycast target under the pointer and delivers the events to the nearest
// object, from the target up through its ancestors, that carries an active, enabled handler;
// every handler on that object receives them.
//
//   OnPointerDown   the press began over this object
//   OnDrag          the pointer moved while the press that began here is held
//   OnPointerUp     the press that began here ended, wherever the pointer is
//   OnPointerClick  after OnPointerUp, when the release is over the same object
//   OnPointerEnter / OnPointerExit   the pointer, while held, came over or left this object or
//                   one of its descendants (touch semantics: nothing hovers without a press)
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}
  virtual void OnPointerEnter(const PointerEvent& /*event*/) {}
  virtual void OnPointerExit(const PointerEvent& /*event*/) {}
};

}  // namespace engine
