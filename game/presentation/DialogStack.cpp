/*
 * Holds the open dialogs in one process-wide vector whose back is the top. Entries of dead owners
 * are purged only when the stack is queried or closed from.
 */
#include "presentation/DialogStack.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace {

struct Entry {
  engine::Handle<engine::Component> owner;
  // Compared as an address and not dereferenced, so Pop can match an owner without resolving its
  // handle.
  const engine::Component* identity;
  int tag;
  std::function<void()> close;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

void DropDead() {
  std::erase_if(Entries(), [](const Entry& entry) {
    const engine::Component* owner = entry.owner.Get();
    return owner == nullptr || owner->IsDestroying();
  });
}

}  // namespace

void DialogStack::Push(const engine::Component& owner, std::function<void()> close, int tag) {
  // Removing the old entry first keeps owner and tag unique and moves a repeated push to the top.
  Pop(owner, tag);
  Entries().push_back({engine::Handle<engine::Component>(const_cast<engine::Component*>(&owner)),
                       &owner, tag, std::move(close)});
}

void DialogStack::Pop(const engine::Component& owner, int tag) {
  std::erase_if(Entries(), [&owner, tag](const Entry& entry) {
    return entry.identity == &owner && entry.tag == tag;
  });
}

void DialogStack::PopAll(const engine::Component& owner) {
  std::erase_if(Entries(), [&owner](const Entry& entry) { return entry.identity == &owner; });
}

bool DialogStack::CloseTop() {
  DropDead();
  if (Entries().empty()) return false;
  // Taken off the stack before its callback runs, since that callback may itself call Pop or Push
  // and change the vector.
  Entry top = std::move(Entries().back());
  Entries().pop_back();
  if (top.close) top.close();
  return true;
}

bool DialogStack::IsAnyOpen() {
  DropDead();
  return !Entries().empty();
}

void DialogStack::Clear() {
  Entries().clear();
}
