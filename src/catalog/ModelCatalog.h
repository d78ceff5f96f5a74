#pragma once
// The model catalogue: every fixed model name and model list of the program,
// kept as data ("ModelCatalog.ini" in the program folder) and loaded once. A
// getter answers one named text; lists begin and end with a comma. Thread-safe.
//
// In the data, "{Getter}" stands for the text of a one-name getter: the tagged
// names, the Fanvik name and GetModelName18 enter lists only this way, so each
// is written once. Two list pieces that meet without a name between them leave
// an empty entry (",a,,b,"), which the lists keep.
#include <QString>
#include <QStringList>

namespace catalog {

// The text of a named getter ("KeyProtocolModelsA", "GetModelName01",
// "GetFtnList_IsRibbon", ...), references resolved. Unknown names answer the
// empty list ",".
QString CatalogText(const QString& getterName);
bool CatalogHas(const QString& getterName);
// Whether the model is an entry of the named list.
bool ModelInList(const QString& model, const QString& listName);
// The text as written in the data, references unresolved; empty when unknown.
QString CatalogRawText(const QString& getterName);
// Every getter name of the loaded catalogue, in file order.
QStringList CatalogNames();
// What is wrong with the loaded data: duplicate names, references to unknown
// getters or to getters that are lists, names holding characters a model name
// may not have. Empty for sound data.
QStringList CatalogProblems();
// The catalogue file that was looked for and is not there; empty when it was found.
QString MissingCatalogPath();

// Replaces the catalogue with the one in a file (tests load fixtures); an empty
// path goes back to the shipped catalogue on next use.
void LoadModelCatalog(const QString& path);
// Counts the catalogue's replacements: what was built from it is stale once
// the count moved on.
quint64 CatalogGeneration();

}  // namespace catalog
