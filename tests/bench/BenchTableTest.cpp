// The performance table's frame: each benchmark prints its figures as lines
// (bench/Figure.h), and scripts/bench-table.sh runs the listed benchmarks and
// writes their lines as the table, or leaves the table alone when one of them
// fails or gives no figure.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <ostream>
#include <vector>

#include "Figure.h"

namespace {

using bench::Figure;

// One expected output line for one figure. PrintTo below must stay in this namespace, because
// googletest finds it through the type's namespace; without it a failure would show the parameter
// as raw bytes.
struct LineCase {
  // Becomes the last part of the test's name through the generator at the end of the suite, so it
  // must be unique and hold only letters, digits and underscores.
  const char* name;
  Figure figure;
  // The whole line as UTF-8: the word FIGURE, a space, then six fields with a bar between them.
  // The last field is the verdict.
  const char* line;
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class FigureLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(FigureLineTest, PrintsOneLineOfSixFields) { EXPECT_EQ(GetParam().figure.Line(), GetParam().line); }

// The cases fix the rounding of the ratio: 9.4 prints as 9.40 and 0.8667 as 0.87, but 18.18 as
// 18.2 and 100 without decimals. The bound prints as short as it was given, 12 or 1.3. A ratio
// equal to its bound is met, so 1.3 against at most 1.3 passes. A bar inside a text turns into a
// slash, since a seventh field would shift the columns of every reader.
INSTANTIATE_TEST_SUITE_P(
    Cases, FigureLineTest,
    ::testing::Values(
        LineCase{"AtMostMet", {"Load", "110 ms", "11.7 ms", 9.4, Figure::Goal::AtMost, 12},
                 "FIGURE Load|110 ms|11.7 ms|9.40|≤ 12|met"},
        LineCase{"AtTheBoundIsMet", {"Start", "390 ms", "300 ms", 1.3, Figure::Goal::AtMost, 1.3},
                 "FIGURE Start|390 ms|300 ms|1.30|≤ 1.3|met"},
        LineCase{"AtMostMissed", {"Load", "200 ms", "11 ms", 18.18, Figure::Goal::AtMost, 12},
                 "FIGURE Load|200 ms|11 ms|18.2|≤ 12|missed"},
        LineCase{"AtLeastMissed", {"Send", "52 MiB/s", "60 MiB/s", 0.8667, Figure::Goal::AtLeast, 0.9},
                 "FIGURE Send|52 MiB/s|60 MiB/s|0.87|≥ 0.9|missed"},
        LineCase{"ABarInATextCannotSplitIt", {"a|b", "1|2", "3", 100, Figure::Goal::AtLeast, 0.8},
                 "FIGURE a/b|1/2|3|100|≥ 0.8|met"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// A made-up benchmark: the text it prints and the code it exits with. The two are independent, so
// a case can print a good figure and still fail.
struct Program {
  const char* output;
  int exitCode;
};

struct TableCase {
  const char* name;
  std::vector<Program> programs;
  // The exit code expected of the script: 0 when the table is written and the goals are met, 2
  // when it is written but a goal was missed, 1 when it is left alone.
  int status;
  std::vector<const char*> rows;  // the table's rows; none: the table is left as it was
};

void PrintTo(const TableCase& c, std::ostream* out) { *out << c.name; }

class BenchTableTest : public ::testing::TestWithParam<TableCase> {};

// The rows of a table: its lines that start with "| ", but the heading.
QStringList Rows(const QString& path) {
  // An unreadable file gives no rows. The test below expects at least one row in each case, so a
  // lost table fails there and cannot pass as an empty one.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList rows;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
    if (line.startsWith(QLatin1String("| ")) && !line.startsWith(QLatin1String("| What "))) rows << line;
  return rows;
}

// Builds a throwaway build directory with shell scripts in place of benchmarks, runs the real
// script on it and compares the rows of the table before and after.
TEST_P(BenchTableTest, WritesTheFiguresOfEveryBenchmarkOrNone) {
  const TableCase& c = GetParam();
  QTemporaryDir build;
  ASSERT_TRUE(QDir(build.path()).mkpath(QStringLiteral("bench")));
  // Only the file's presence is set up here: it is created empty, and the temporary QFile closes
  // it at the end of the statement.
  QFile(build.filePath(QStringLiteral("CMakeCache.txt"))).open(QIODevice::WriteOnly);
  QStringList list;
  for (std::size_t i = 0; i < c.programs.size(); ++i) {
    const QString path = build.filePath(QStringLiteral("bench_%1").arg(i));
    QFile program(path);
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    // The quotes around END keep the shell from expanding anything in the output, so the text
    // arrives as written. An output with a line that is just END would cut the text short there.
    program.write("#!/bin/sh\ncat <<'END'\n" + QByteArray(c.programs[i].output) + "\nEND\nexit " +
                  QByteArray::number(c.programs[i].exitCode) + "\n");
    // The script can only be run once it has the execute right. The QFile goes out of scope at the
    // end of each turn, which flushes and closes the program before anything starts it; Linux
    // refuses to execute a file that is still open for writing.
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    list << path;
  }
  QFile listFile(build.filePath(QStringLiteral("bench/figure-benchmarks.txt")));
  ASSERT_TRUE(listFile.open(QIODevice::WriteOnly));
  // One path to a line, in the order of the case's programs. The expected rows rely on this order.
  listFile.write(list.join(u'\n').toUtf8() + '\n');
  listFile.close();
  const QString table = build.filePath(QStringLiteral("performance.md"));
  QFile before(table);
  ASSERT_TRUE(before.open(QIODevice::WriteOnly));
  // The old content is a row that Rows() accepts. It therefore shows both outcomes: it must
  // survive when the script refuses to write, and must be gone when it does write.
  before.write("| left | as | it | was | | |\n");
  before.close();

  QProcess script;
  script.start(QStringLiteral("bash"), {QStringLiteral(NV_SOURCE_DIR "/scripts/bench-table.sh"), build.path(), table});
  // Also false when bash could not be started at all. The assertion ends the test here, since the
  // exit code and the table would mean nothing without a finished run.
  ASSERT_TRUE(script.waitForFinished(60000));
  EXPECT_EQ(script.exitCode(), c.status) << script.readAllStandardError().toStdString();
  QStringList expected;
  for (const char* row : c.rows) expected << QString::fromUtf8(row);
  // No expected rows means that the old row, and only that one, must still be there.
  if (expected.isEmpty()) expected << QStringLiteral("| left | as | it | was | | |");
  EXPECT_EQ(Rows(table), expected);
}

// In the first case the line "noise" must not reach the table, and two figures of one program keep
// their order ahead of the next program's. In the third, A is a good figure from a program that
// succeeded, yet it is not written either, because the second program exits with 1 in spite of its
// own good line. The last case does the same with a program that exits with 0 but prints no
// figure.
INSTANTIATE_TEST_SUITE_P(
    Cases, BenchTableTest,
    ::testing::Values(
        TableCase{"RowsInTheOrderOfTheList",
                  {{"noise\nFIGURE A|1 ms|2 ms|0.50|≤ 1|met\nFIGURE B|3 ms|3 ms|1.00|≤ 1|met", 0},
                   {"FIGURE C|9 MiB/s|10 MiB/s|0.90|≥ 0.9|met", 0}},
                  0,
                  {"| A | 1 ms | 2 ms | 0.50 | ≤ 1 | met |", "| B | 3 ms | 3 ms | 1.00 | ≤ 1 | met |",
                   "| C | 9 MiB/s | 10 MiB/s | 0.90 | ≥ 0.9 | met |"}},
        TableCase{"AMissedGoalIsWrittenAndFails",
                  {{"FIGURE A|1 ms|2 ms|0.50|≤ 1|met", 0}, {"FIGURE D|30 ms|2 ms|15.0|≤ 12|missed", 0}},
                  2,
                  {"| A | 1 ms | 2 ms | 0.50 | ≤ 1 | met |", "| D | 30 ms | 2 ms | 15.0 | ≤ 12 | missed |"}},
        TableCase{"AFailedBenchmarkLeavesTheTable",
                  {{"FIGURE A|1 ms|2 ms|0.50|≤ 1|met", 0}, {"FIGURE B|1 ms|2 ms|0.50|≤ 1|met", 1}},
                  1,
                  {}},
        TableCase{"ABenchmarkWithoutFiguresLeavesTheTable",
                  {{"FIGURE A|1 ms|2 ms|0.50|≤ 1|met", 0}, {"only its own output", 0}},
                  1,
                  {}}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

}  // namespace
