#pragma once
// The input rules of the pages' edits: which characters a key filter lets
// through, and the range an edit's number is pulled back into when the user
// leaves it. Both are looked up by the edit's name.
#include <QChar>
#include <QString>
#include <memory>

#include "catalog/ModelProfile.h"

namespace config {

enum class KeyFilter {
  None,         // every character
  Number,       // backspace, Enter, digits, DEL
  NumberMinus,  // the same and "-"
  Import,       // backspace, digits and Latin letters
  BtName,       // for the models that ask for it, all but the double quote, ";", "[" and "]"
  WifiName,     // by the model's name coding: every character, backspace and 32..127, or Import's set
  Ascii,        // backspace and the characters 32..127
};

KeyFilter KeyFilterFor(const QString& editName);
bool KeyAccepted(KeyFilter filter, QChar key, const catalog::InterfaceFacts& model);

struct ClampContext {
  catalog::ProfilePtr profile = std::make_shared<const catalog::ModelProfile>();  // the model's ranges
  int protocolMode = 0;
  int densityMin = 0, densityMax = 30;
};

struct CheckedValue {
  QString text;   // the edit's text afterwards
  QString error;  // the conversion error; the text is then kept
};

// The edits whose number is checked when the user leaves them.
bool HasExitRule(const QString& editName);
// The exit rule of such an edit: an empty text becomes "0"; a number outside
// the edit's range becomes the nearer bound; other edits keep their text.
CheckedValue CheckValueText(const QString& editName, const QString& text, const ClampContext& context);

}  // namespace config
