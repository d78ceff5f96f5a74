#pragma once
// The model catalogue: every fixed model name and model list of the program,
// kept as data ("ModelCatalog.ini" in the program folder) and loaded once. A
// getter answers one named text; lists begin and end with a comma. Thread-safe.
#include <QString>

// The text of a named getter ("KeyProtocolModelsA", "GetModelName01",
// "GetFtnList_IsRibbon", ...). Unknown list names answer the empty list ",".
QString CatalogText(const QString& getterName);
bool CatalogHas(const QString& getterName);

// Replaces the catalogue with the one in a file (tests load fixtures); an empty
// path goes back to the shipped catalogue on next use.
void LoadModelCatalog(const QString& path);
