// The models the model selector offers: the edition's list or the language file's.
#include "ProgramLayerFixture.h"
#include "core/AppContext.h"
#include "core/SharedTexts.h"
#include "program/ModelSelectorList.h"

namespace {

// Calls LoadPrinterModelList and checks its three results: the entries added to the list, the
// language file's text and the edition's text. The table rows set the list fields of the fixture's
// edition by hand; the later tests restart with another edition code or pass a null edition.
// UtilityLanguage.ini has to be written before the call, since the expected language entries come
// from it.
struct ModelListCase {
  // Only 1 picks the edition's list; the rows with 0 and 2 both get the language file's.
  int useModelList;
  int hasModelList;
  const char* editionList;
  const char* langList;
  QStringList appended;
  // Follows the edition's text even when the language list is chosen, and is empty when
  // hasModelList is 0.
  const char* editionAnswer;
};

class LoadModelListTest : public ProgramLayerFixture, public ::testing::WithParamInterface<ModelListCase> {};

TEST_P(LoadModelListTest, AppendsTheChosenListWithEmptyEntries) {
  const ModelListCase& c = GetParam();
  program::Edition& edition = ProgramEdition();
  edition.UseModelList = c.useModelList;
  edition.HasModelList = c.hasModelList;
  edition.ModelList = QString::fromUtf8(c.editionList);
  const QString lang = QString::fromUtf8(c.langList);
  env_.WriteProgramFile(QStringLiteral("UtilityLanguage.ini"), "[Global]\n_PrinterList=" + lang.toUtf8() + "\n");
  // An entry already in the list shows that the call appends and does not replace.
  QStringList list = {QStringLiteral("kept")};
  QString langList, editionList;
  program::LoadPrinterModelList(core::Context().Find<core::SharedTexts>(), &edition, list, langList, editionList);
  EXPECT_EQ(list, QStringList{QStringLiteral("kept")} + c.appended);
  EXPECT_EQ(langList, lang);
  EXPECT_EQ(editionList, QString::fromUtf8(c.editionAnswer));
}

// Commas at the ends and in a row count: ",Desk 4,,Desk 6," splits into five entries, three of
// them empty. An empty text still gives one empty entry, not none.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadModelListTest,
    ::testing::Values(
        ModelListCase{1, 1, ",Desk 4,,Desk 6,", "L1,L2", {"", "Desk 4", "", "Desk 6", ""}, ",Desk 4,,Desk 6,"},
        ModelListCase{1, 1, "Desk 4,Desk 6", "L1", {"Desk 4", "Desk 6"}, "Desk 4,Desk 6"},
        ModelListCase{1, 1, "", "L1", {""}, ""},        // an empty edition list
        ModelListCase{1, 0, "Desk 4", "L1", {""}, ""},  // list not valid
        ModelListCase{0, 1, "Desk 4", "L1,L2,", {"L1", "L2", ""}, "Desk 4"},
        ModelListCase{2, 1, "Desk 4", "", {""}, "Desk 4"}));

TEST_F(ProgramLayerFixture, PlainEditionOffersTheLanguageFileList) {
  Restart(QStringLiteral("Norvo_Nowhere"));
  env_.WriteProgramFile(QStringLiteral("UtilityLanguage.ini"), "[Global]\n_PrinterList=Desk 4,Desk 6\n");
  QStringList list;
  QString langList, editionList;
  program::LoadPrinterModelList(core::Context().Find<core::SharedTexts>(), &ProgramEdition(), list, langList,
                                editionList);
  EXPECT_EQ(list, (QStringList{"Desk 4", "Desk 6"}));
  EXPECT_EQ(editionList, QString());
}

TEST_F(ProgramLayerFixture, WithoutAnEditionTheLanguageFileListIsOffered) {
  env_.WriteProgramFile(QStringLiteral("UtilityLanguage.ini"), "[Global]\n_PrinterList=Desk 4,,Desk 6\n");
  QStringList list;
  QString langList, editionList;
  program::LoadPrinterModelList(core::Context().Find<core::SharedTexts>(), nullptr, list, langList, editionList);
  EXPECT_EQ(list, (QStringList{"Desk 4", "", "Desk 6"}));
  EXPECT_EQ(editionList, QString());
}

// No language file is written here, and the expected list holds one empty string, so its size is 1
// and not 0.
TEST_F(ProgramLayerFixture, MivraneEditionGivesOneEmptyEntry) {
  Restart(QStringLiteral("Norvo_Qelt_Mivrane"));
  QStringList list;
  QString langList, editionList;
  program::LoadPrinterModelList(core::Context().Find<core::SharedTexts>(), &ProgramEdition(), list, langList,
                                editionList);
  EXPECT_EQ(list, QStringList{QString()});
}

}  // namespace
