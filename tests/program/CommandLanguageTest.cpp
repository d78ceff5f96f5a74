// The command language's tables: the key codes of both model groups, the
// reply and key texts, and the control-code sets with what follows from them.
#include <gtest/gtest.h>

#include <memory>

#include "program/CommandLanguage.h"

namespace {

using program::CommandLanguage;

// Joins the three codes in the order SOH, STX, CR, so one comparison covers them all.
QByteArray Bytes(const program::DplControlBytes& b) { return QByteArray().append(b.soh).append(b.stx).append(b.cr); }

// Counts the emissions of a signal.
template <typename Signal>
std::shared_ptr<int> Count(CommandLanguage& language, Signal signal) {
  // The lambda holds a share of the counter, so it stays valid for as long as the connection does,
  // whatever the caller does with its own copy.
  auto count = std::make_shared<int>(0);
  QObject::connect(&language, signal, [count] { ++*count; });
  return count;
}

// One key code with its meaning in each group's table.
struct CodeCase {
  int code;
  const char* groupTwo;  // nullptr: the language stays
  const char* other;
};

class KeyCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(KeyCodeTest, EachGroupReadsItsTable) {
  const CodeCase& c = GetParam();
  const auto code = static_cast<std::uint8_t>(c.code);
  // The flag picks the table: true for group two, false for the other models. A code without a
  // language gives an empty optional, which callers must keep apart from an empty text.
  const std::optional<QString> two = program::PplFromKeyCode(code, true);
  const std::optional<QString> other = program::PplFromKeyCode(code, false);
  EXPECT_EQ(two, c.groupTwo ? std::optional(QString::fromLatin1(c.groupTwo)) : std::nullopt);
  EXPECT_EQ(other, c.other ? std::optional(QString::fromLatin1(c.other)) : std::nullopt);
}

// The two tables are shifted against each other, so a code means nothing without its group: 3 is
// "epl" in group two and "dpl" elsewhere. Group two knows 1 to 4, the others 0 to 5; 0, 5 and 6
// test the edges and 255 the largest byte.
INSTANTIATE_TEST_SUITE_P(Codes, KeyCodeTest,
                         ::testing::Values(CodeCase{0, nullptr, "auto"}, CodeCase{1, "tspl", "zpl"},
                                           CodeCase{2, "zpl", "epl"}, CodeCase{3, "epl", "dpl"},
                                           CodeCase{4, "dpl", "tspl"}, CodeCase{5, nullptr, "cpcl"},
                                           CodeCase{6, nullptr, nullptr}, CodeCase{255, nullptr, nullptr}));

// Replies are lowered first and then only the whole word "tsc" becomes "tspl", so "TSC" is mapped
// and "tscx" passes through. The key lookup does not lower its text: "TSPL" gives an empty key, so
// it needs the name as PplFromReply returns it.
TEST(PplTexts, RepliesAndFilesPageKeys) {
  const std::pair<const char*, const char*> replies[] = {
      {"tsc", "tspl"}, {"TSC", "tspl"}, {"ZPL", "zpl"}, {"dpl", "dpl"}, {"", ""}, {"tscx", "tscx"}};
  for (const auto& [reply, ppl] : replies)
    EXPECT_EQ(program::PplFromReply(QLatin1String(reply)), QLatin1String(ppl)) << reply;
  const std::pair<const char*, const char*> keys[] = {{"tspl", "ptspl"}, {"zpl", "pzpl"}, {"epl", "pepl"},
                                                      {"dpl", "pdpl"},   {"cpcl", "pcpcl"}, {"auto", "pauto"},
                                                      {"TSPL", ""},      {"tsc", ""},       {"", ""}};
  for (const auto& [text, key] : keys)
    EXPECT_EQ(program::PplKeyFromText(QLatin1String(text)), QLatin1String(key)) << text;
}

struct SetCase {
  const char* name;
  QByteArray bytes;  // SOH, STX, CR code bytes
  QString chars;     // SOH, STX, CR, ESC, count-by characters
};

class ControlSetTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(ControlSetTest, NameGivesBytesAndCharacters) {
  CommandLanguage language;
  const auto changed = Count(language, &CommandLanguage::ControlSetChanged);
  language.SetControlSet(QLatin1String(GetParam().name));
  EXPECT_EQ(Bytes(language.ControlBytes()), GetParam().bytes);
  const program::DplControlChars c = language.ControlChars();
  EXPECT_EQ(c.soh + c.stx + c.cr + c.esc + c.countBy, GetParam().chars);
  EXPECT_EQ(*changed, 1);
}

// "alternate-2" differs from "alternate" only in CR, which is | instead of the carriage return.
// ESC is the same in all three, and count-by is @ wherever ^ already serves as SOH. The third case
// gets its test name by index because gtest allows no hyphen there, so it must stay third.
INSTANTIATE_TEST_SUITE_P(
    Sets, ControlSetTest,
    ::testing::Values(SetCase{"standard", QByteArray::fromHex("01020D"), QStringLiteral("\x01\x02\r\x1B^")},
                      SetCase{"alternate", QByteArray("^~\r"), QStringLiteral("^~\r\x1B@")},
                      SetCase{"alternate-2", QByteArray("^~|"), QStringLiteral("^~|\x1B@")}),
    [](const auto& info) { return info.index == 2 ? std::string("alternate2") : std::string(info.param.name); });

// An unknown name is stored as given, but the codes stay those of the last known set, here | for
// CR. Names are matched by case, so "Standard" counts as unknown.
TEST(ControlSet, AnOtherNameKeepsWhatTheSetBefore) {
  CommandLanguage language;
  EXPECT_EQ(Bytes(language.ControlBytes()), QByteArray(3, '\0')) << "nothing known yet";
  language.SetControlSet(QStringLiteral("alternate-2"));
  for (const char* other : {"", "Standard", "custom"}) {
    language.SetControlSet(QLatin1String(other));
    EXPECT_EQ(language.ControlSet(), QLatin1String(other));
    EXPECT_EQ(language.ControlBytes().cr, '|') << other;
    EXPECT_EQ(language.ControlChars().cr, QStringLiteral("|")) << other;
  }
}

// The first read of "dpl" raises both counters, the second only the read counter. Writing "dpl"
// again raises neither, and writing "zpl" raises only the change counter, which gives 2 and 2.
TEST(PplChanges, ReadAnnouncesEveryReadAndChangesOnlyNewValues) {
  CommandLanguage language;
  const auto read = Count(language, &CommandLanguage::PplRead);
  const auto changed = Count(language, &CommandLanguage::PplChanged);
  language.TakeReadPpl(QStringLiteral("dpl"));
  language.TakeReadPpl(QStringLiteral("dpl"));
  language.TakeWrittenPpl(QStringLiteral("dpl"));
  language.TakeWrittenPpl(QStringLiteral("zpl"));
  EXPECT_EQ(*read, 2);
  EXPECT_EQ(*changed, 2);
  EXPECT_EQ(language.Ppl(), QStringLiteral("zpl"));
}

}  // namespace
