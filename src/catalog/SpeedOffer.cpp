/*
 * Works out in two steps which print speeds a model is offered. Build asks the membership and
 * keeps only the yes or no answers; ItemsAt later turns them into a list for one resolution,
 * without the catalogue. The two meet in lines_, whose entry i answers for kLines[i], so both must
 * walk the table in the same order. Sources gives the names Build asks about.
 */
#include "catalog/SpeedOffer.h"

#include <array>
#include <string_view>

namespace catalog {

namespace {

// Which names a speed line tests: the selector's entry, or it and the display
// name together, or either of them.
enum class Match { Entry, Both, Either };

struct SpeedLine {
  int dpi;
  std::string_view lists;  // the line holds a model in any of them
  Match match;
  int first, last;
  bool replaces = false;  // the line's speeds replace "2" to "4"
  bool split = false;     // the top speed follows the split lists
};

// Order matters within a resolution, since ItemsAt stops at the first line that holds: an entry in
// GetSpeedModels203Max7 and GetSpeedModels203Max12, but in no earlier list, gets "2" to "7".
constexpr std::array<SpeedLine, 19> kLines = {{
    {203, "GetSpeedModels203Max8A", Match::Entry, 5, 8},
    {203, "Speed203From4Models", Match::Entry, 4, 8, true},
    {203, "GetSpeedModels203Split", Match::Entry, 5, 5, false, true},
    {203, "Speed203Max8SingleModels", Match::Entry, 5, 8},
    {203, "GetSpeedModels203Max6 Speed203Max6Models2", Match::Entry, 5, 6},
    {203, "GetSpeedModels203Max7", Match::Entry, 5, 7},
    {203, "GetSpeedModels203Max8B", Match::Entry, 5, 8},
    {203, "Speed203Max10Models", Match::Entry, 5, 10},
    {203, "GetSpeedModels203Max12", Match::Entry, 5, 12},
    {203, "GetSpeedModels203Max14", Match::Entry, 5, 14},
    {300, "GetSpeedModels300Max6A Speed300Max6Models2", Match::Entry, 5, 6},
    {300, "GetSpeedModels300Max5", Match::Entry, 5, 5},
    {300, "GetSpeedModels300Max6B", Match::Both, 5, 6},
    {300, "GetSpeedModels300Max8", Match::Either, 5, 8},
    {300, "GetSpeedModels300Max10", Match::Entry, 5, 10},
    {300, "GetSpeedModels300Max12", Match::Entry, 5, 12},
    {300, "Speed300Max3Models", Match::Entry, 2, 3, true},
    {600, "GetSpeedModels600Max6", Match::Entry, 5, 6},
    {600, "Speed600Max8Models", Match::Entry, 5, 8},
}};

constexpr std::string_view kAnyDpi =
    "FTNNo_PrintSpeed_WithNoDpi__AA_From0000To0012 entry:FTNNo_PrintSpeed_WithNoDpi__AA_From0000To0012";
constexpr std::string_view kType1 = "FTNNo_SpeedType1";
constexpr std::string_view kType2 = "FTNNo_SpeedType2";
constexpr std::string_view kSplit8 = "display:Speed203Split8Models";
constexpr std::string_view kSplit6 = "display:Speed203Split6Models";

bool Any(std::string_view sources, const Membership& in) {
  for (const FactSource& source : ParseSources(sources))
    if (in && in(source)) return true;
  return false;
}

bool LineHolds(const SpeedLine& line, const Membership& in) {
  for (FactSource source : ParseSources(line.lists)) {
    // The line's match rule decides which names count, so the subject parsed from the text is
    // overwritten. Both wants the two names in the same list, not one in each of two.
    source.subject = Subject::Entry;
    const bool entry = in && in(source);
    source.subject = Subject::DisplayName;
    const bool display = in && in(source);
    if ((line.match == Match::Entry && entry) || (line.match == Match::Both && entry && display) ||
        (line.match == Match::Either && (entry || display)))
      return true;
  }
  return false;
}

QStringList Range(int from, int to) {
  QStringList items;
  for (int i = from; i <= to; ++i) items << QString::number(i);
  return items;
}

}  // namespace

SpeedOffer SpeedOffer::Build(const Membership& in) {
  SpeedOffer offer;
  offer.anyDpi_ = Any(kAnyDpi, in);
  offer.type1_ = Any(kType1, in);
  offer.type2_ = Any(kType2, in);
  offer.split8_ = Any(kSplit8, in);
  offer.split6_ = Any(kSplit6, in);
  for (const SpeedLine& line : kLines) offer.lines_.push_back(LineHolds(line, in));
  return offer;
}

std::vector<FactSource> SpeedOffer::Sources() {
  std::vector<FactSource> sources;
  for (std::string_view text : {kAnyDpi, kType1, kType2, kSplit8, kSplit6})
    for (FactSource& source : ParseSources(text)) sources.push_back(std::move(source));
  for (const SpeedLine& line : kLines)
    for (FactSource& source : ParseSources(line.lists)) sources.push_back(std::move(source));
  return sources;
}

QStringList SpeedOffer::ItemsAt(const QString& dpiText) const {
  if (anyDpi_) return Range(2, 12);
  const bool d203 = dpiText == u"203";
  const bool d300 = dpiText == u"300";
  // Type 1 covers 203 and 300, type 2 only 203; at other resolutions such a model goes on to the
  // speed lines.
  if (type1_ && (d203 || d300)) return d203 ? Range(4, 8) : Range(3, 6);
  if (type2_ && d203) return Range(2, 8);
  QStringList items = Range(2, 4);
  for (std::size_t i = 0; i < kLines.size(); ++i) {
    const SpeedLine& line = kLines[i];
    // lines_ is empty in an offer not made by Build; the size test then keeps the index in range
    // and "2" to "4" remain.
    if (dpiText != QString::number(line.dpi) || i >= lines_.size() || !lines_[i]) continue;
    // Speed300Max3Models gives just "2" and "3", where appending would give "2", "3", "4", "2",
    // "3".
    if (line.replaces) items.clear();
    // A split line's own first and last go unused: its top speed is 8 if split8_ holds, else 6 if
    // split6_ holds, else 5.
    if (!line.split) items += Range(line.first, line.last);
    else items += Range(5, split8_ ? 8 : split6_ ? 6 : 5);
    break;
  }
  return items;
}

}  // namespace catalog
