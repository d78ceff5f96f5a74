/*
 * Maps the flags of LanguageFacts to their names in the catalogue, one name to a row. The table is
 * constant data reached through LanguageFactRows; the flags themselves live in the LanguageFacts
 * that a caller fills.
 */
#include "catalog/LanguageFacts.h"

namespace catalog {

// Named, not anonymous: the tables of the facts files share their short names.
namespace language_fact_rows {

using F = LanguageFacts;

// autoDefaultDisplay alone carries the "display:" mark, as its fact goes by the display name;
// dropping the mark changes the text that is read. tspl and tsplLanguage are separate facts, the
// first from the list PplTsplModels, the second from a feature key, so one can't stand in for the
// other.
constexpr FactRow<F> kRows[] = {
    {&F::languageByName, "PplCommandModels"},
    {&F::tsplWordName, "PplTsplNameModels"},
    {&F::prefixedLanguageNames, "PplKeyNameModels"},
    {&F::fontIdControls, "FontIdModels"},
    {&F::dplButtons, "DplButtonModels"},
    {&F::dplControlByKey, "DplControlBinaryModels"},
    {&F::filesLanguage, "FileTypePplModels"},
    {&F::altLanguageCodes, "PplAltCodeModels"},
    {&F::autoLanguageSupport, "FTNNo_ProtocolType_Auto_Support__01_IsY"},
    {&F::autoDefaultDisplay, "display:PplAutoDefaultModels"},
    {&F::noFirstAutoByKey, "PplNoFirstAutoModels"},
    {&F::autoByKey, "PplKeyAutoModels"},
    {&F::cpcl, "PplCpclModels"},
    {&F::noEpl, "PplNoEplModels"},
    {&F::tspl, "PplTsplModels"},
    {&F::zplOnly, "PplZplOnlyModels"},
    {&F::featureLanguagesOnly, "PplFeatureOnlyModels"},
    {&F::prefixed3, "PplPrefixed3Models"},
    {&F::prefixed4, "PplPrefixed4Models"},
    {&F::languagesType1, "FTNNo_ZljType1"},
    {&F::languagesType2, "FTNNo_ZljType2"},
    {&F::noDefaultLanguages, "FTNNo_ZljType_UseDefTypeIsN"},
    {&F::autoLanguage, "FTNNo_Zlj_Auto_GetAndSetIsY"},
    {&F::tsplLanguage, "FTNNo_Zlj_Tspl_GetAndSetIsY"},
    {&F::eplLanguage, "FTNNo_Zlj_Epl_GetAndSetIsY"},
    {&F::zplLanguage, "FTNNo_Zlj_Zpl_GetAndSetIsY"},
    {&F::dplLanguage, "FTNNo_Zlj_Dpl_GetAndSetIsY"},
    {&F::dplUserControlCodes, "FTNNo_DplControlCodes_ValueSome__01_custom_IsY"},
    {&F::codePageIndexed, "CodePageIndexModels"},
    {&F::codePageNamed, "CodePageNamedModels"},
};

}  // namespace language_fact_rows

// Taking the span copies no rows, and its length comes from the array, so a new row needs no count
// changed.
std::span<const FactRow<LanguageFacts>> LanguageFactRows() { return language_fact_rows::kRows; }

}  // namespace catalog
