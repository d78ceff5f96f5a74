#pragma once
// A printer model's profile: what the model can do and how it is spoken to,
// built once from the model catalogue for a model selection and asked by
// meaning (profile.Pages().ribbonRow, profile.Files().ImageCommandLanguage(...))
// instead of testing list names where a question arises. The catalogue's lists
// stay data; each area's rows (catalog/*Facts.cpp) say which lists give a fact.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "catalog/FactRows.h"
#include "catalog/FactoryFacts.h"
#include "catalog/FileFacts.h"
#include "catalog/InterfaceFacts.h"
#include "catalog/LanguageFacts.h"
#include "catalog/MediaFacts.h"
#include "catalog/PageFacts.h"
#include "catalog/ProtocolFacts.h"
#include "catalog/SpeedOffer.h"
#include "catalog/ToolFacts.h"

namespace catalog {

// The names of a model selection: the model every list is asked with, the
// selector's entry and the display name the model choice records (the same
// text in the program).
struct ProfileNames {
  QString model;
  QString entry;
  QString displayName;
};

// A catalogue text by getter name (the firmware families' names).
using CatalogTextLookup = std::function<QString(const QString& getter)>;

class ModelProfile {
 public:
  // A model in no list and with no feature.
  ModelProfile() = default;
  // The profile the loaded catalogue gives the names.
  static ModelProfile FromCatalog(const ProfileNames& names);
  // The profile of a membership of the caller's own (tests describe a model by
  // its lists); texts come from Text when given.
  static ModelProfile FromMembership(const ProfileNames& names, const Membership& in,
                                     const CatalogTextLookup& text = {});

  const ProfileNames& Names() const { return names_; }
  const ProtocolFacts& Protocol() const { return protocol_; }
  const PageFacts& Pages() const { return pages_; }
  const MediaFacts& Media() const { return media_; }
  const InterfaceFacts& Interfaces() const { return interfaces_; }
  const ToolFacts& Tools() const { return tools_; }
  const FileFacts& Files() const { return files_; }
  const LanguageFacts& Languages() const { return languages_; }
  const FactoryFacts& Factory() const { return factory_; }
  const SpeedOffer& Speeds() const { return speeds_; }

  // The parameters go by key: protocol mode 1, a key-protocol group, or the
  // legacy dialect the companion library asks for.
  bool UsesKeyProtocol(int protocolMode, bool legacyDialect) const {
    return protocolMode == 1 || protocol_.keyGroupA || protocol_.keyGroupB || legacyDialect;
  }

 private:
  ProfileNames names_;
  ProtocolFacts protocol_;
  PageFacts pages_;
  MediaFacts media_;
  InterfaceFacts interfaces_;
  ToolFacts tools_;
  FileFacts files_;
  LanguageFacts languages_;
  FactoryFacts factory_;
  SpeedOffer speeds_;
};

using ProfilePtr = std::shared_ptr<const ModelProfile>;

// The profile of a model asked by its name alone (the name is its entry and
// display name too), from the loaded catalogue.
ProfilePtr ProfileOfModel(const QString& model);

// Every list, feature key and catalogue text the profile reads, as read.
std::vector<FactSource> ProfileSources();
QStringList ProfileTextGetters();

// How the catalogue answers a source: a feature key by the feature lookup, a
// list by exact membership, each with the name of the source's subject.
bool CatalogMembership(const ProfileNames& names, const FactSource& source);

}  // namespace catalog
