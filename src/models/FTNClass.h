#pragma once
// Feature keys ("FTNNo_" + name) and the feature lookup: is a model in the
// key's feature list ("GetFtnList_" + name in the model catalogue)?
#include <QString>

// True when Model is in the feature list of Key; List receives the list. A key
// that is not in the feature table answers false with an empty list.
bool FtnLookup(const QString& key, const QString& model, QString* list = nullptr);
// FtnLookup for FtnCurPrinterName().
bool FtnLookupCur(const QString& key, QString* list = nullptr);

// The model the current-model lookup tests; empty until a model is applied.
QString FtnCurPrinterName();
void SetFtnCurPrinterName(const QString& name);
