/*
 * Empties the hub by visiting its slots and clearing each one.
 */
#include "core/ActionManager.hpp"

void ActionManager::ClearActionManagerData() {
  ForEachSlot([](const char* /*name*/, auto& slot) { slot.Clear(); });
}
