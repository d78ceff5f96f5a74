#pragma once
// Model-list and feature questions of the configuration pages, asked for the
// model every list test uses. Safe on any thread: the catalogue is read-only and
// the current model name is guarded by its own lock.
#include <QString>

namespace config {

// The model of every model-list and feature test.
QString CurrentModel();
// The model's display name (the selected entry of the model combo).
QString CurrentDisplayName();
bool InList(const QString& name, const char* listName);
bool ModelIn(const char* listName);
bool HasFeature(const char* key);
bool HasFeatureFor(const char* key, const QString& name);
// The model is on the second printer list of the edition that has one.
bool IsPrinterList2Model();

}  // namespace config
