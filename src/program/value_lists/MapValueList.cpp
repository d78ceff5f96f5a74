/*
 * Translates between printer words and combo positions. MapValueSelection searches a numbered word
 * list for a word, and MapValueToken fetches the word at a position; both go through
 * MapValueWords, so the two directions agree as long as the context is the same. The order of
 * words in a list is therefore part of its meaning.
 */
#include "program/value_lists/MapValueList.h"

#include "program/value_lists/MediaLists.h"
#include "program/value_lists/ValueItems.h"
#include "platform/TextCodec.h"

namespace valuelists {

QStringList MapValueWords(const ValueListContext& ctx, int listNo) {
  switch (listNo) {
    case 0: return {"on", "off"};
    case 1: return {"gap", "black_mark", "continuous"};
    case 2: return {"off", "tear", "peel", "cutter"};
    case 3: return {"fixed", "auto"};
    // Built from the items that also fill the head-close and power-up combos, so positions match
    // there. Without calibration the list has two entries and the last action moves from position
    // 2 to 1. In the key dialect the entries are digits, not words.
    case 4: {
      QStringList words;
      for (Item item : MediaActionItems(ctx)) words.append(ItemValue(ctx, item));
      return words;
    }
    case 5: return {"standard", "alternate", "alternate-2"};
    case 6: return {"tear", "peel", "cutter"};
    case 7: return {"wpa", "wep1", "wep2"};
    case 8: return {"ap", "sta"};
    case 9: return {"auto", "transmissive", "reflective"};
    default: return {};
  }
}

// The match is exact and case-sensitive. In list 1, black_mark gives index 1 and found true; an
// unknown word gives index 0 and found false.
MapValueChoice MapValueSelection(const ValueListContext& ctx, int listNo, const QString& value) {
  const qsizetype at = MapValueWords(ctx, listNo).indexOf(value);
  return at < 0 ? MapValueChoice{0, false} : MapValueChoice{static_cast<int>(at), true};
}

QByteArray MapValueToken(const ValueListContext& ctx, int listNo, int index) {
  // QStringList::value gives an empty string for a negative or too large index, so no range check
  // is needed here.
  return platform::ToAnsi(MapValueWords(ctx, listNo).value(index));
}

}  // namespace valuelists
