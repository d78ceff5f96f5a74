/*
 * Guards the selected names and caches the profile built from them, under one mutex. Each setter
 * drops the cached profile, and the next Profile call builds it anew.
 */
#include "catalog/SelectedModel.h"

#include <QMutexLocker>

#include "catalog/ModelCatalog.h"
#include "core/AppContext.h"

namespace catalog {

QString SelectedModel::Read(const QString& field) const {
  QMutexLocker lock(&mutex_);
  return field;
}

void SelectedModel::Write(QString& field, const QString& name) {
  QMutexLocker lock(&mutex_);
  field = name;
  profile_.reset();
}

void SelectedModel::SetPrtName(const QString& name) { Write(prtName_, name); }
QString SelectedModel::GetPrtName() const { return Read(prtName_); }
QString SelectedModel::GetPrtDefName() const { return Read(prtDefName_); }
QString SelectedModel::GetCurPrtDefName() const { return Read(curPrtDefName_); }

void SelectedModel::Select(const QString& model, const QString& displayName) {
  // Assigns directly rather than through Write, which would lock the same non-recursive mutex
  // again. Holding one lock throughout also keeps Profile from building on half a selection.
  QMutexLocker lock(&mutex_);
  prtName_ = model;
  prtDefName_ = displayName;
  curPrtDefName_ = displayName;
  profile_.reset();
}

ProfilePtr SelectedModel::Profile() const {
  QMutexLocker lock(&mutex_);
  // Taken before the build, so a catalogue replaced meanwhile leaves an outdated number here and
  // the next call rebuilds.
  const quint64 generation = CatalogGeneration();
  if (!profile_ || profileGeneration_ != generation) {
    profile_ = std::make_shared<const ModelProfile>(
        ModelProfile::FromCatalog({prtName_, curPrtDefName_, prtDefName_}));
    profileGeneration_ = generation;
  }
  return profile_;
}

ProfilePtr SelectedProfile() { return core::Context().Get<SelectedModel>().Profile(); }

}  // namespace catalog
