#pragma once
// Feature keys ("FTNNo_" + name) and the feature lookup: is a model in the
// key's feature list ("GetFtnList_" + name in the model catalogue)?
#include <QString>

namespace catalog {

// True when Model is in the feature list of Key; List receives the list. A key
// that is not in the feature table answers false with an empty list.
// The model profiles read their feature facts through it (catalog/ModelProfile.h).
bool FtnLookup(const QString& key, const QString& model, QString* list = nullptr);

// A per-model feature evaluator: the ribbon and screen-file flags of one model.
class FeatureFlags {
 public:
  FeatureFlags() = default;
  virtual ~FeatureFlags() = default;
  FeatureFlags(const FeatureFlags&) = delete;
  FeatureFlags& operator=(const FeatureFlags&) = delete;

  // Stores the model and recomputes the flags (through the subclass's Evaluate).
  void SetModel(const QString& name);
  QString GetModel() const { return Model; }
  virtual void Evaluate();

  QString Model;
  // Both true until SetModel computes them.
  bool IsRibbon = true;
  bool IsScreenFile = true;
};

// The evaluator bound to the Kolva model (its name is catalogue data).
class KolvaBaseFeatureFlags : public FeatureFlags {
 public:
  KolvaBaseFeatureFlags();
  void Evaluate() override;
};

class KolvaFeatureFlags : public KolvaBaseFeatureFlags {};

}  // namespace catalog
