#pragma once
// The model the user selected. Its names are what every model-list and feature
// question is asked with: the feature lookup of the current model tests
// GetPrtName(). The GUI thread sets them when a model is applied while workers
// read them, so every access takes the lock. Owned by the application context
// (core::Context().Get<catalog::SelectedModel>()); empty until a model is applied.
#include <QMutex>
#include <QString>

namespace catalog {

class SelectedModel {
 public:
  void SetPrtName(const QString& name);
  void SetPrtBasName(const QString& name);
  void SetPrtDefName(const QString& name);
  void SetCurPrtDefName(const QString& name);
  QString GetPrtName() const;  // the name of every model-list and feature test
  QString GetPrtBasName() const;
  QString GetPrtDefName() const;  // the display name
  QString GetCurPrtDefName() const;

 private:
  QString Read(const QString& field) const;
  void Write(QString& field, const QString& name);

  mutable QMutex mutex_;
  QString prtName_, prtDefName_, prtBasName_, curPrtDefName_;
};

}  // namespace catalog
