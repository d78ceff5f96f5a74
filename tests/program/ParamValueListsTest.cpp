// The program's parameter value lists: the sensor positions follow the items
// of each build, and the Bluetooth simple-pairing captions.
#include "ProgramLayerFixture.h"

namespace {

class ParamValueListsTest : public ProgramLayerFixture {
 protected:
  // Where the line of Word landed in List; -1 when no line has it.
  static int LineOf(const valuelists::ValueList& list, const char* word) {
    for (int i = 0; i < list.size(); ++i)
      if (valuelists::LineToken(list[i]) == QLatin1String(word)) return i;
    return -1;
  }
  void SetUp() override {
    ProgramLayerFixture::SetUp();
    lists_ = &Made<program::ParamValueLists>();
  }
  program::ParamValueLists* lists_ = nullptr;
};

// Models of the text dialect (their item words tell the items apart): the
// default items, and each variant of the two lists.
const char* const kModels[] = {"Arvel A2",   "Brenno B8-300", "Brenno B4-203", "Fennic T2",
                               "Gorran M2",  "Arvel A4",      "Nesto N200-W",  ""};

TEST_F(ParamValueListsTest, SensorPositionsAreWhereTheBuildPutTheItems) {
  for (const char* model : kModels) {
    SCOPED_TRACE(model);
    Selected().SetPrtName(QString::fromUtf8(model));
    lists_->BuildPaperSensorList(&lists_->PaperSensorList, 2);
    lists_->BuildSensorSelectList(&lists_->SensorSelectList, 2);
    const valuelists::ValueList& paper = lists_->PaperSensorList;
    EXPECT_EQ(lists_->PaperSensorPos.gap, LineOf(paper, "gap"));
    EXPECT_EQ(lists_->PaperSensorPos.blackMark, LineOf(paper, "black_mark"));
    EXPECT_EQ(lists_->PaperSensorPos.continuous, LineOf(paper, "continuous"));
    EXPECT_EQ(lists_->PaperSensorPos.other, LineOf(paper, ""));
    const valuelists::ValueList& sensors = lists_->SensorSelectList;
    EXPECT_EQ(lists_->SensorSelectPos.automatic, LineOf(sensors, "auto"));
    EXPECT_EQ(lists_->SensorSelectPos.transmissive, LineOf(sensors, "transmissive"));
    EXPECT_EQ(lists_->SensorSelectPos.reflective, LineOf(sensors, "reflective"));
  }
}

TEST_F(ParamValueListsTest, PositionsStayUnknownUntilTheFirstBuild) {
  EXPECT_EQ(lists_->PaperSensorPos, valuelists::PaperSensorPositions{});
  EXPECT_EQ(lists_->SensorSelectPos, valuelists::SensorSelectPositions{});
}

TEST_F(ParamValueListsTest, BuildingNoListKeepsThePositionsOfTheLastBuild) {
  Selected().SetPrtName(QStringLiteral("Arvel A2"));
  lists_->BuildPaperSensorList(&lists_->PaperSensorList, 2);
  const valuelists::PaperSensorPositions built = lists_->PaperSensorPos;
  Selected().SetPrtName(QStringLiteral("Brenno B8-300"));  // another item order
  lists_->BuildPaperSensorList(nullptr, 2);
  EXPECT_EQ(lists_->PaperSensorPos, built);
}

}  // namespace
