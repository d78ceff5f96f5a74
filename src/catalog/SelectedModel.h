#pragma once
// The model the user selected: its names and the profile they give. Every
// model-list and feature question is asked of the profile, built from the
// names once per selection (and again when the catalogue is replaced). The
// GUI thread sets the names when a model is applied while workers read them
// and the profile, so every access takes the lock. Owned by the application
// context; empty until a model is applied.
#include <QMutex>
#include <QString>

#include "catalog/ModelProfile.h"

namespace catalog {

class SelectedModel {
 public:
  void SetPrtName(const QString& name);
  // Sets the model name, the display name and its copy at once.
  void Select(const QString& model, const QString& displayName);
  QString GetPrtName() const;  // the model every list is asked with
  QString GetPrtDefName() const;  // the display name
  QString GetCurPrtDefName() const;  // the selector's entry

  // The profile of the selection: the model name, the entry and the display name.
  ProfilePtr Profile() const;

 private:
  QString Read(const QString& field) const;
  void Write(QString& field, const QString& name);

  mutable QMutex mutex_;
  QString prtName_, prtDefName_, curPrtDefName_;
  mutable ProfilePtr profile_;
  mutable quint64 profileGeneration_ = 0;
};

// The profile of the application context's selected model, for the logic that
// is not handed the profile yet (the feature lookup of the current model did
// the same before there were profiles).
ProfilePtr SelectedProfile();

}  // namespace catalog
