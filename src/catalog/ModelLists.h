#pragma once
// Typed getters over the model catalogue: the fixed model names, the OEM name
// pairs, the tagged names and the feature lists. Every text is catalogue data;
// the getters only know which name holds it. The model lists are read by the
// model profile's rows (catalog/ModelProfile.h), never by name where a
// question arises.
#include <QString>

namespace catalog {

// One model name each; nn from 1 to 30 (GetModelName01 ... GetModelName30).
QString GetModelName(int nn);
// The OEM name and the base name of pair nn, 1 to 20.
QString GetOemModelName(int nn);
QString GetBaseModelName(int nn);
// Tagged names 1 to 7 (3 and 4 are the same text).
QString GetTaggedModelName(int n);
// Translator n (1 to 3): mode 0 gives the OEM name, 2 gives Name back, any other
// mode the base name.
void TranslateOemModelName(int n, int mode, const QString& name, QString& result);
// The model that the Kolva feature evaluator is bound to.
QString KolvaModelName();
// The feature list of a key name without its "FTNNo_" prefix ("IsRibbon").
QString GetFtnList(const QString& keyName);

}  // namespace catalog
