/*
 * Builds a model's profile by asking, fact by fact, whether the model stands in a catalogue list
 * or has a feature. FromCatalog supplies the loaded catalogue as the membership and text callbacks
 * and hands them to FromMembership, which fills the areas from their row tables, then the firmware
 * family, then the speeds. ProfileSources and ProfileTextGetters name what such a build asks for,
 * so an area or family added to the build has to be added there as well.
 */
#include "catalog/ModelProfile.h"

#include <QStringList>

#include "catalog/FeatureFlags.h"
#include "catalog/ModelCatalog.h"

namespace catalog {

namespace {

const QString& SubjectName(const ProfileNames& names, Subject subject) {
  switch (subject) {
    case Subject::Entry: return names.entry;
    case Subject::DisplayName: return names.displayName;
    case Subject::Model: break;
  }
  return names.model;
}

QString FamilyNameGetter(int n) { return QStringLiteral("FirmwareFamilyName%1").arg(n); }
QString FamilyListName(int n) { return QStringLiteral("FirmwareFamilyModels%1").arg(n); }

// The first family whose list holds the display name and whose name the data gives.
QString FirmwareFamily(const Membership& in, const CatalogTextLookup& text) {
  // FromMembership's text defaults to an empty function; calling that would throw, so the family
  // stays empty instead.
  if (!text) return {};
  for (int n = 1; n <= kFirmwareFamilies; ++n) {
    const QString family = text(FamilyNameGetter(n));
    // A name of "," counts as none and the search moves on. With names 1 and 2 reading "," and
    // "X", a model in both lists gets "X".
    if (!family.isEmpty() && family != u"," && in && in({FamilyListName(n), Subject::DisplayName})) return family;
  }
  return {};
}

}  // namespace

bool CatalogMembership(const ProfileNames& names, const FactSource& source) {
  const QString& name = SubjectName(names, source.subject);
  // The prefix alone picks the lookup: "FTNNo_CutTest" goes to FtnLookup, "BadDotModels" to
  // ModelInList.
  if (source.name.startsWith(u"FTNNo_")) return FtnLookup(source.name, name);
  return ModelInList(name, source.name);
}

ModelProfile ModelProfile::FromCatalog(const ProfileNames& names) {
  return FromMembership(
      names, [&names](const FactSource& source) { return CatalogMembership(names, source); },
      [](const QString& getter) { return CatalogText(getter); });
}

ModelProfile ModelProfile::FromMembership(const ProfileNames& names, const Membership& in,
                                          const CatalogTextLookup& text) {
  ModelProfile p;
  p.names_ = names;
  FillFacts(p.protocol_, ProtocolFactRows(), in);
  FillFacts(p.pages_, PageFactRows(), in);
  FillFacts(p.media_, MediaFactRows(), in);
  FillFacts(p.interfaces_, InterfaceFactRows(), in);
  FillFacts(p.tools_, ToolFactRows(), in);
  FillFacts(p.files_, FileFactRows(), in);
  FillFacts(p.languages_, LanguageFactRows(), in);
  FillFacts(p.factory_, FactoryFactRows(), in);
  p.files_.firmwareFamily = FirmwareFamily(in, text);
  p.speeds_ = SpeedOffer::Build(in);
  return p;
}

ProfilePtr ProfileOfModel(const QString& model) {
  return std::make_shared<const ModelProfile>(ModelProfile::FromCatalog({model, model, model}));
}

std::vector<FactSource> ProfileSources() {
  std::vector<FactSource> sources;
  AddSources(sources, ProtocolFactRows());
  AddSources(sources, PageFactRows());
  AddSources(sources, MediaFactRows());
  AddSources(sources, InterfaceFactRows());
  AddSources(sources, ToolFactRows());
  AddSources(sources, FileFactRows());
  AddSources(sources, LanguageFactRows());
  AddSources(sources, FactoryFactRows());
  for (FactSource& source : SpeedOffer::Sources()) sources.push_back(std::move(source));
  for (int n = 1; n <= kFirmwareFamilies; ++n) sources.push_back({FamilyListName(n), Subject::DisplayName});
  return sources;
}

QStringList ProfileTextGetters() {
  QStringList getters;
  for (int n = 1; n <= kFirmwareFamilies; ++n) getters << FamilyNameGetter(n);
  return getters;
}

}  // namespace catalog
