#pragma once
// Models described by the lists and feature keys that hold them, for tests of
// code that asks a model's profile: the profile answers as the catalogue would
// for a model in exactly those lists.
#include <QString>
#include <memory>
#include <set>
#include <string>

#include "catalog/ModelProfile.h"

namespace testprofile {

struct Membership {
  std::set<std::string> model;    // lists and feature keys ("FTNNo_...") that hold the model name
  std::set<std::string> entry;    // those that hold the selector's entry
  std::set<std::string> display;  // those that hold the display name
};

inline catalog::ProfilePtr ProfileIn(const Membership& in,
                                     const catalog::ProfileNames& names = {QStringLiteral("M"), QStringLiteral("M"),
                                                                           QStringLiteral("M")}) {
  return std::make_shared<const catalog::ModelProfile>(
      catalog::ModelProfile::FromMembership(names, [in](const catalog::FactSource& source) {
        const std::string name = source.name.toStdString();
        switch (source.subject) {
          case catalog::Subject::Entry: return in.entry.count(name) > 0;
          case catalog::Subject::DisplayName: return in.display.count(name) > 0;
          case catalog::Subject::Model: break;
        }
        return in.model.count(name) > 0;
      }));
}

// A model named M in the lists and feature keys given.
inline catalog::ProfilePtr ProfileIn(std::set<std::string> lists) {
  return ProfileIn(Membership{std::move(lists), {}, {}});
}

}  // namespace testprofile
