/*
 * Moves value-list captions into combo boxes and selects among them. List and word lookups that
 * need no widget run on the caller's thread, and the widget work goes through RunOnGuiThread.
 */
#include "program/value_lists/ui/ComboAdapter.h"

#include <QComboBox>

#include "program/value_lists/MapValueList.h"
#include "platform/GuiThread.h"

namespace valuelists::ui {

namespace {

void Fill(QComboBox* combo, const QStringList& items) {
  combo->clear();
  combo->addItems(items);
  // QComboBox selects the first item by itself when an empty combo is filled, so that selection is
  // undone here.
  combo->setCurrentIndex(-1);  // the caller selects
}

}  // namespace

QStringList ComboItems(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items.append(combo->itemText(i));
  return items;
}

bool SelectComboItem(QComboBox* combo, const QString& text) {
  bool found = false;
  // Lookup and selection share one hand-over, so the index still fits the items. The lambda writes
  // to a local, which relies on the call waiting.
  platform::RunOnGuiThread([&] {
    const int at = FindItemExact(ComboItems(combo), text);
    if (at < 0) return;
    combo->setCurrentIndex(at);
    found = true;
  });
  return found;
}

void LoadComboItems(QComboBox* combo, const QStringList& items) {
  platform::RunOnGuiThread([&] { Fill(combo, items); });
}

void LoadComboFromList(QComboBox* combo, const ValueList* list) {
  if (list == nullptr) return;
  LoadComboItems(combo, ListCaptions(*list));
}

bool MapValueList(QComboBox* combo, const ValueListContext& ctx, const QString& value, int index, int listNo,
                  QByteArray& token) {
  token.clear();
  if (value.isEmpty()) {
    token = MapValueToken(ctx, listNo, index);
    return !token.isEmpty();
  }
  // On this path index is ignored and token stays empty.
  const MapValueChoice choice = MapValueSelection(ctx, listNo, value);
  platform::RunOnGuiThread([&] { combo->setCurrentIndex(choice.index); });
  return choice.found;
}

}  // namespace valuelists::ui
