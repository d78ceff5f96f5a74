#pragma once
// Shared steps of the list builders: a missing list is left alone, an existing
// one is cleared and refilled in table order.
#include <initializer_list>

#include "program/value_lists/ValueItems.h"

namespace valuelists {

template <typename Fill>
void Rebuild(ValueList* list, Fill&& fill) {
  if (list == nullptr) return;
  list->clear();
  fill(*list);
}

inline void AddItems(const ValueListContext& ctx, ValueList& list, std::initializer_list<Item> items) {
  for (Item item : items) AddItem(ctx, list, item);
}

}  // namespace valuelists
