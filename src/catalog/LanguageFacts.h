#pragma once
// What a model's profile says about its command languages: how the language
// is read and written, which languages its list offers and how they are
// named, the DPL control codes and the code pages.
#include <span>

#include "catalog/FactRows.h"

namespace catalog {

struct LanguageFacts {
  bool languageByName = false;     // read by name in the text protocol; the files page offers the languages
  bool tsplWordName = false;       // TSPL is written as "tspl" (else "tsc")
  bool prefixedLanguageNames = false;  // the files page shows "PTSPL" and its kin
  bool fontIdControls = false;     // the font-ID controls while the language is DPL
  bool dplButtons = false;         // the console's DPL control-character buttons
  bool dplControlByKey = false;    // the DPL control-code set is read by key
  bool filesLanguage = false;      // the files panel's language choice; the control codes by text
  bool altLanguageCodes = false;   // the languages numbered from 1
  bool autoLanguageSupport = false;  // the automatic language by the user's option
  bool autoDefaultDisplay = false;   // that option defaults to on (display name)
  bool noFirstAutoByKey = false, autoByKey = false;
  bool cpcl = false, noEpl = false, tspl = false;
  bool zplOnly = false, featureLanguagesOnly = false;
  bool prefixed3 = false, prefixed4 = false;
  bool languagesType1 = false, languagesType2 = false, noDefaultLanguages = false;
  bool autoLanguage = false, tsplLanguage = false, eplLanguage = false, zplLanguage = false, dplLanguage = false;
  bool dplUserControlCodes = false;
  bool codePageIndexed = false, codePageNamed = false;
};

std::span<const FactRow<LanguageFacts>> LanguageFactRows();

}  // namespace catalog
