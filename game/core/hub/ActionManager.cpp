/*
 * Empties the hub; the lambda is generic because slot types differ.
 */
#include "core/hub/ActionManager.hpp"

void ActionManager::ClearActionManagerData() {
  ForEachSlot([](const char* /*name*/, auto& slot) { slot.Clear(); });
}
