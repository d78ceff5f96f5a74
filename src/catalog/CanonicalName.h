#pragma once
// The canonical printer name: the base model name of a known OEM model name,
// else the name itself, and in both cases the name that the companion command
// library may put in its place.
#include <QString>
#include <array>
#include <functional>
#include <string_view>

namespace core {
class CommandsLibrary;
}

namespace catalog {

// Asks for another name for Name: sets ok and mapped as the companion library's
// Cmds_TransformPrtName does (mapped empty, ok untouched, without the library).
using PrinterNameTransform = std::function<void(const QString& name, bool& ok, QString& mapped)>;

// The companion command library's transform; no change while it is not bound.
PrinterNameTransform CompanionNameTransform(core::CommandsLibrary& cmds);

// Mode is the caller's tag (1 base name of the selected model, 2 key of a list
// item); the result does not depend on it. Without a transform the table's
// name stands.
void CanonicalPrinterName(const QString& name, int mode, QString& result, const PrinterNameTransform& transform);

// The lists the two questions below read.
inline constexpr std::string_view kDisplayNameIsBaseList = "DisplayNameIsBaseModel";
inline constexpr std::string_view kOwnBaseNameList = "OwnBaseNameModels";
inline constexpr std::array kNameLists = {kDisplayNameIsBaseList, kOwnBaseNameList};

// The name an entry of the model selector is asked with: the entry itself for
// the models whose display name is their base name, else its canonical name.
QString EntryBaseName(const QString& entry, const PrinterNameTransform& transform);
// The model choice names this model by its display name, not its base name.
bool NamedByDisplayName(const QString& displayName);

}  // namespace catalog
