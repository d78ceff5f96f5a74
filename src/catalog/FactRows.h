#pragma once
// How a model profile's facts come from the catalogue: each fact is one row
// naming the model lists and feature keys whose union gives it. The rows are
// the only place that names a list; code asks the fact.
#include <QString>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace catalog {

// The name a list is tested with: the model name, the selector's entry or the
// display name (the entry as the model choice records it).
enum class Subject { Model, Entry, DisplayName };

// One model list or feature key ("FTNNo_...") of a row and the name it tests.
struct FactSource {
  QString name;
  Subject subject = Subject::Model;
  bool operator==(const FactSource&) const = default;
};

// Sources: names separated by blanks; "entry:" or "display:" before a name
// tests that name instead of the model name.
std::vector<FactSource> ParseSources(std::string_view sources);

// Whether the subject's name is in a list or has a feature.
using Membership = std::function<bool(const FactSource& source)>;

template <typename Facts>
struct FactRow {
  bool Facts::*fact;
  std::string_view sources;  // the fact holds when any of them does
};

template <typename Facts>
void FillFacts(Facts& facts, std::span<const FactRow<Facts>> rows, const Membership& in) {
  for (const FactRow<Facts>& row : rows) {
    bool any = false;
    for (const FactSource& source : ParseSources(row.sources)) any = any || (in && in(source));
    facts.*row.fact = any;
  }
}

template <typename Facts>
void AddSources(std::vector<FactSource>& out, std::span<const FactRow<Facts>> rows) {
  for (const FactRow<Facts>& row : rows)
    for (FactSource& source : ParseSources(row.sources)) out.push_back(std::move(source));
}

}  // namespace catalog
