#include "catalog/SelectedModel.h"

#include <QMutexLocker>

namespace catalog {

QString SelectedModel::Read(const QString& field) const {
  QMutexLocker lock(&mutex_);
  return field;
}

void SelectedModel::Write(QString& field, const QString& name) {
  QMutexLocker lock(&mutex_);
  field = name;
}

void SelectedModel::SetPrtName(const QString& name) { Write(prtName_, name); }
void SelectedModel::SetPrtBasName(const QString& name) { Write(prtBasName_, name); }
void SelectedModel::SetPrtDefName(const QString& name) { Write(prtDefName_, name); }
void SelectedModel::SetCurPrtDefName(const QString& name) { Write(curPrtDefName_, name); }
QString SelectedModel::GetPrtName() const { return Read(prtName_); }
QString SelectedModel::GetPrtBasName() const { return Read(prtBasName_); }
QString SelectedModel::GetPrtDefName() const { return Read(prtDefName_); }
QString SelectedModel::GetCurPrtDefName() const { return Read(curPrtDefName_); }

}  // namespace catalog
