/*
 * Exercises the functions that carry value lists into a QComboBox: loading captions, selecting an
 * item by text, and mapping a printer word to an item or back. A real combo is filled first and
 * its items and current index are read afterwards, as the index is where a successful and a failed
 * selection differ. The last test makes the same calls from a second thread while the main thread
 * processes events.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <thread>

#include "ListWorld.h"
#include "program/value_lists/ui/ComboAdapter.h"

namespace {

using namespace valuelists;
using listworld::Context;
using listworld::World;

QStringList Items(const QComboBox& combo) {
  QStringList items;
  for (int i = 0; i < combo.count(); ++i) items.append(combo.itemText(i));
  return items;
}

// Lines split at the first equals sign, so "b=B=C" shows "B=C" and "=" shows an empty item; equal
// captions both stay. QComboBox selects item 0 when its first item is added, so the loader has to
// set the index back to -1.
TEST(ComboAdapter, LoadsCaptionsWithNothingSelected) {
  QComboBox combo;
  const ValueList list{"a=A", "b=B=C", "=", "c=A"};
  ui::LoadComboFromList(&combo, &list);
  EXPECT_EQ(Items(combo), QStringList({"A", "B=C", "", "A"}));
  EXPECT_EQ(combo.currentIndex(), -1);
}

// A null list means no change, including the selection, whereas an empty list is a real result
// that clears the combo.
TEST(ComboAdapter, MissingListLeavesTheComboAndEmptyListEmptiesIt) {
  QComboBox combo;
  combo.addItems({"x", "y"});
  combo.setCurrentIndex(1);
  ui::LoadComboFromList(&combo, nullptr);
  EXPECT_EQ(Items(combo), QStringList({"x", "y"}));
  EXPECT_EQ(combo.currentIndex(), 1);
  const ValueList empty;
  ui::LoadComboFromList(&combo, &empty);
  EXPECT_EQ(combo.count(), 0);
}

TEST(ComboAdapter, SelectsTheFirstExactItemOrKeepsTheSelection) {
  QComboBox combo;
  ui::LoadComboItems(&combo, {"", "On", "on", "On"});
  EXPECT_TRUE(ui::SelectComboItem(&combo, "On"));
  EXPECT_EQ(combo.currentIndex(), 1);
  // "ON" differs from the items only in case, so it must fail and leave index 1 alone.
  EXPECT_FALSE(ui::SelectComboItem(&combo, "ON"));
  EXPECT_EQ(combo.currentIndex(), 1);
  EXPECT_TRUE(ui::SelectComboItem(&combo, ""));
  EXPECT_EQ(combo.currentIndex(), 0);
}

TEST(ComboAdapter, MapValueListSelectsByWordOrFallsBackToFirst) {
  QComboBox combo;
  ui::LoadComboItems(&combo, {"Open", "Close"});
  const auto ctx = Context(World{});
  // The old content shows that MapValueList clears the token when it is asked to select.
  QByteArray token = "stale";
  EXPECT_TRUE(ui::MapValueList(&combo, ctx, "off", 0, 0, token));
  EXPECT_EQ(combo.currentIndex(), 1);
  EXPECT_TRUE(token.isEmpty());
  EXPECT_FALSE(ui::MapValueList(&combo, ctx, "unknown", 0, 0, token));
  EXPECT_EQ(combo.currentIndex(), 0);
}

TEST(ComboAdapter, MapValueListWithoutValueOnlyHandsBackTheWord) {
  QComboBox combo;
  ui::LoadComboItems(&combo, {"Feed", "None"});
  combo.setCurrentIndex(1);
  World w;
  w.features = {"FTNNo_cmbZMediaPowerUp2_SupportStyle__02_IsN"};
  QByteArray token;
  // An empty value reverses the direction: the word goes into token and the selection stays at 1.
  EXPECT_TRUE(ui::MapValueList(&combo, Context(w), "", 1, 4, token));
  EXPECT_EQ(token, QByteArray("none"));
  EXPECT_EQ(combo.currentIndex(), 1);
  EXPECT_TRUE(ui::MapValueList(&combo, Context(w), "none", 0, 4, token));
  EXPECT_EQ(combo.currentIndex(), 1);
}

// A worker's call is carried out on the GUI thread while it waits.
TEST(ComboAdapter, WorkerCallsRunOnTheGuiThread) {
  QComboBox combo;
  const ValueList list{"1=One", "2=Two"};
  std::atomic<bool> done = false;
  bool selected = false;
  std::thread worker([&] {
    ui::LoadComboFromList(&combo, &list);
    selected = ui::SelectComboItem(&combo, "Two");
    done = true;
  });
  // The worker's calls wait for this thread, so joining before events are processed would block
  // both threads for good.
  QElapsedTimer timer;
  timer.start();
  while (!done && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // A worker still waiting here would keep the thread joinable: the test program
  // then stops at once instead of hanging.
  ASSERT_TRUE(done);
  // After the join the plain bool selected can be read without a race.
  worker.join();
  EXPECT_TRUE(selected);
  EXPECT_EQ(combo.currentIndex(), 1);
}

}  // namespace
