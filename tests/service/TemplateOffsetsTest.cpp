// Template offsets: the four tables' shape, the range rule, the reply rule,
// and setting and reading back at the simulated printer with a silent item.
#include "ServiceTestEnv.h"
#include "core/LanguageTexts.h"
#include "core/SharedTexts.h"
#include "program/LanguageWorld.h"
#include "service/TemplateOffsets.h"

namespace {

using namespace service;

TEST(OffsetTables, FourTablesOfTheirItemCounts) {
  const std::pair<const char*, std::size_t> counts[] = {
      {"Form34", 11}, {"Form22", 17}, {"Form17", 1}, {"Form12", 17}};
  for (const auto& [dialog, count] : counts) {
    const OffsetTable* table = FindOffsetTable(QLatin1String(dialog));
    ASSERT_NE(table, nullptr) << dialog;
    EXPECT_EQ(table->Items().size(), count) << dialog;
    for (const OffsetItem* item : table->Items())
      EXPECT_TRUE(item->selection.startsWith(item->name + u',')) << item->selection.toStdString();
  }
  EXPECT_EQ(FindOffsetTable(QStringLiteral("Form22"))->groups[1].items[0].selection, "TC01,110000000000");
  EXPECT_EQ(FindOffsetTable(QStringLiteral("Form12"))->groups[0].items[0].selection, "TE01,0,3,101000000000");
}

TEST(OffsetRules, RangeRuleAndReplyRule) {
  const std::pair<const char*, const char*> clamps[] = {{"", "0"},     {"75", "60"}, {"-75", "-60"}, {"60", "60"},
                                                        {"-60", "-60"}, {"7", "7"},  {"-", "-"},     {" -99", "-60"}};
  for (const auto& [typed, shown] : clamps)
    EXPECT_EQ(ClampOffsetText(QLatin1String(typed)), QLatin1String(shown)) << typed;
  const struct {
    const char* reply;
    bool ok;
    const char *x, *y;
  } replies[] = {{"12;-5", true, "12", "-5"}, {"", false, "0", "0"}, {"-", false, "0", "0"},
                 {"12", false, "0", "0"},     {"1;2;3", false, "0", "0"}, {"-;4", false, "0", "0"}};
  for (const auto& r : replies) {
    const OffsetReading reading = ParseOffsetReply(QLatin1String(r.reply));
    EXPECT_EQ(reading.ok, r.ok) << r.reply;
    EXPECT_EQ(reading.x, QLatin1String(r.x)) << r.reply;
    EXPECT_EQ(reading.y, QLatin1String(r.y)) << r.reply;
  }
}

class TemplateOffsetFlow : public LanguageWorld {
 protected:
  void SetUp() override {
    Start(QStringLiteral("Arvel A2"), 2);
    sim->Log().Clear();
  }
  static QString Shared(const char* key) { return core::SharedText(QLatin1String(key)); }
};

TEST_F(TemplateOffsetFlow, ASeriesSendsTwoLinesPerItemAndOneBox) {
  const OffsetTable& table = *FindOffsetTable(QStringLiteral("Form12"));
  std::vector<const OffsetItem*> series;
  for (const OffsetItem& item : table.groups[4].items) series.push_back(&item);
  ASSERT_TRUE(SetTemplateOffsets(testenv::ContextServiceEnv(), testenv::ContextDevice(), series, QStringLiteral("99"),
                                 QString()));
  EXPECT_EQ(TakeFrames(), (QStringList{"setval template TJ01,0,0,000000000000", "setval template_offset TJ01;99;0",
                                       "setval template TJ02,0,0,000000000000", "setval template_offset TJ02;99;0"}));
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages().front().text,
            Shared("Lang_Word_Set") + Shared("Lang_Word_Success") + Shared("Lang_Word_Exclamation"));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(TemplateOffsetFlow, ReadBackWithOneSilentItem) {
  const OffsetTable& table = *FindOffsetTable(QStringLiteral("Form34"));
  const std::vector<const OffsetItem*> items = table.Items();
  ASSERT_TRUE(SetTemplateOffsets(testenv::ContextServiceEnv(), testenv::ContextDevice(), {items[0]},
                                 QStringLiteral("12"), QStringLiteral("-5")));
  sim::Faults faults;
  faults.silentTemplates = {"TA03"};
  sim->Printer().SetFaults(faults);
  dialogs.Clear();
  sim->Log().Clear();
  std::vector<std::pair<int, OffsetReading>> seen;
  ASSERT_TRUE(ReadTemplateOffsets(
      testenv::ContextServiceEnv(), testenv::ContextDevice(), table,
      [&](int position, const OffsetItem&, const OffsetReading& reading) { seen.emplace_back(position, reading); }));
  ASSERT_EQ(seen.size(), 11u);
  EXPECT_EQ(seen.back().first, 11) << "the bar ends at its maximum";
  EXPECT_EQ(seen[0].second.x, "12");
  EXPECT_EQ(seen[0].second.y, "-5");
  EXPECT_FALSE(seen[2].second.ok);
  EXPECT_EQ(seen[2].second.x, "0");
  EXPECT_TRUE(seen[1].second.ok);
  EXPECT_EQ(TakeFrames().size(), 22);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages().front().text, Shared("Lang_Word_BreakDown") + " \r\nTA03:" + Text("_Err_ReadData") +
                                                 "\r\n (ERRNO:20200303_100101)");
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(TemplateOffsetFlow, AReadWhereEveryItemAnswersShowsNoBox) {
  const OffsetTable& table = *FindOffsetTable(QStringLiteral("Form17"));
  int calls = 0;
  ASSERT_TRUE(ReadTemplateOffsets(testenv::ContextServiceEnv(), testenv::ContextDevice(), table,
                                  [&](int, const OffsetItem&, const OffsetReading&) { ++calls; }));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(dialogs.Messages().empty());
}

// An offset goes into "name;X;Y" as typed: one that is no whole number is no
// offset, and its ";" would split the command. It is refused with its box
// before the port opens, in the table without input rules too.
TEST_F(TemplateOffsetFlow, AnOffsetThatIsNoWholeNumberIsRefusedBeforeThePortOpens) {
  const std::vector<const OffsetItem*> items = FindOffsetTable(QStringLiteral("Form34"))->Items();
  const struct {
    const char *x, *y, *refused;
  } cases[] = {{"1;2", "", "1;2"}, {"5", "-", "-"}, {"a", "3", "a"}, {"1-2", "4", "1-2"},
               {"7", " 7", " 7"},  {"+5", "1", "+5"}, {"5\n", "1", "5\n"}};
  for (const auto& c : cases) {
    dialogs.Clear();
    sim->Log().Clear();
    EXPECT_FALSE(SetTemplateOffsets(testenv::ContextServiceEnv(), testenv::ContextDevice(), {items[0]},
                                    QLatin1String(c.x), QLatin1String(c.y)))
        << c.refused;
    EXPECT_TRUE(sim->Log().Events().isEmpty()) << c.refused << ": the port was opened";
    EXPECT_EQ(ErrorBoxes(), QStringList{core::NotWholeNumberText(QLatin1String(c.refused))});
  }
  EXPECT_TRUE(sim->Printer().CommandErrors().isEmpty()) << sim->Printer().CommandErrors().join(u'|').toStdString();
}

// The slash table's model keeps its parameters in the key protocol; its
// offsets still go and come back as text.
class KeyPrinterOffsets : public LanguageWorld {
 protected:
  void SetUp() override { Start(QStringLiteral("Brenno B4-203"), 1); }
};

TEST_F(KeyPrinterOffsets, TakesItsOffsetsAsText) {
  const OffsetTable& table = *FindOffsetTable(QStringLiteral("Form34"));
  const std::vector<const OffsetItem*> items = table.Items();
  ASSERT_TRUE(SetTemplateOffsets(testenv::ContextServiceEnv(), testenv::ContextDevice(), {items[1]},
                                 QStringLiteral("7"), QStringLiteral("-3")));
  dialogs.Clear();
  std::vector<OffsetReading> seen;
  ASSERT_TRUE(ReadTemplateOffsets(testenv::ContextServiceEnv(), testenv::ContextDevice(), table,
                                  [&](int, const OffsetItem&, const OffsetReading& r) { seen.push_back(r); }));
  ASSERT_EQ(seen.size(), items.size());
  EXPECT_EQ(seen[1].x, "7");
  EXPECT_EQ(seen[1].y, "-3");
  EXPECT_TRUE(dialogs.Messages().empty()) << "every item answered";
}

// Without the port a read still goes through its items, each failing, and its
// final box lists them after the port's error box; a setting stops at once.
TEST_F(TemplateOffsetFlow, AClosedPortFailsEveryItemOfAReadAndStopsASetting) {
  const OffsetTable& table = *FindOffsetTable(QStringLiteral("Form22"));
  sim->RefuseOpens(true);
  sim->Log().Clear();
  std::vector<OffsetReading> seen;
  EXPECT_FALSE(ReadTemplateOffsets(testenv::ContextServiceEnv(), testenv::ContextDevice(), table,
                                   [&](int, const OffsetItem&, const OffsetReading& r) { seen.push_back(r); }));
  ASSERT_EQ(seen.size(), table.Items().size());
  for (const OffsetReading& reading : seen)
    EXPECT_EQ(std::tuple(reading.ok, reading.x, reading.y), std::tuple(false, QString("0"), QString("0")));
  ASSERT_EQ(dialogs.Messages().size(), 2u);
  EXPECT_EQ(ErrorBoxes().size(), 1);
  const QString list = dialogs.Messages().back().text;
  for (const OffsetItem* item : table.Items())
    EXPECT_TRUE(list.contains(item->name + u':')) << item->name.toStdString();
  EXPECT_FALSE(SetTemplateOffsets(testenv::ContextServiceEnv(), testenv::ContextDevice(), table.Items(), "1", "1"));
  EXPECT_TRUE(TakeFrames().isEmpty());
  EXPECT_EQ(ErrorBoxes().size(), 2);
}

}  // namespace
