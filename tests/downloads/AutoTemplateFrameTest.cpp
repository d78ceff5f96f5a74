// The compact window's auto-template frame against the simulated printer:
// list, download (refused as a duplicate or for want of space, else stored
// under the model's name rule and listed), print, delete one and all, and the
// auto label mode's caption, which flips only when the write went out.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "../main_window/WindowFixture.h"
#include "FlowSupport.h"
#include "core/AppContext.h"
#include "core/LanguageTexts.h"
#include "downloads/Steps.h"
#include "downloads/ui/AutoTemplateFrame.h"
#include "parts/downloads/AutoTemplateFrameParts.h"
#include "downloads/ui/DownloadButtonRun.h"
#include "main_window/ui/CompactWindow.h"
#include "platform/Clock.h"
#include "platform/device/DeviceLibrary.h"
#include "printer_io/Session.h"
#include "support/DialogTexts.h"
#include "support/LineFaults.h"
#include "support/SimDevice.h"
#include "support/TestEnv.h"
#include "support/WarpedTime.h"

namespace {

using downloads::AutoTemplateFrame;

QStringList Items(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

class AutoTemplateFrames : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    WriteOption(QStringLiteral("Norvo_Norvo"));
    downloads::InstallAutoTemplateFrame();
  }

  void Run(const QString& model, qint64 free, const QList<QByteArray>& stored,
           const std::function<void(AutoTemplateFrame&, testenv::SimDevice&)>& body) {
    sim::Personality p = testenv::ModelPersonality(model);
    p.texts.insert("remain_capacity", QByteArray::number(free));
    p.stored.insert("autoform", stored);
    testenv::SimDevice sim(p);
    platform::device::ScopedTransportFactory factory(sim.Factory());
    RunCompactProgram([&](mainwindow::CompactWindow& window) {
      const testenv::WarpedTime virtualTime;
      auto* models = window.findChild<QComboBox*>(QStringLiteral("cmbPrts"));
      ASSERT_GE(models->findText(model), 0) << model.toStdString();
      models->setCurrentIndex(models->findText(model));
      window.cmbPrtsChange();
      auto* frame = window.findChild<AutoTemplateFrame*>();
      ASSERT_NE(frame, nullptr);
      sim.Log().Clear();
      body(*frame, sim);
      EXPECT_EQ(sim.OpenConnections(), 0) << "every action closes the port";
    });
  }

  void Download(AutoTemplateFrame& frame, const QString& path) {
    dialogs_.QueueFileAnswer({path});
    frame.Button7->click();
    frame.btnDLFile->click();
    ASSERT_TRUE(PumpUntil([&frame] { return !frame.Download().Running(); }, 60000));
  }

  QString File(const QString& name, int size) {
    return testenv::TestEnv::WriteFile(env_.Root() + name, QByteArray(size, 'Z'));
  }
};

// The frame's list is read whole however long; one that never ends is said so.
TEST_F(AutoTemplateFrames, TheListIsReadWholeOrSaidToBeUnreadable) {
  Run("Dorrin D6-300", 100000, {}, [&](AutoTemplateFrame& frame, testenv::SimDevice& sim) {
    sim.Printer().StoreNumberedFiles(10000);
    dialogs_.Clear();
    frame.btnGetAutoTmp->click();
    const QStringList names = Items(frame.lsbAutoTmp);
    ASSERT_EQ(names.size(), 10000);
    EXPECT_EQ(names.back(), "AUT10000.prn");
    EXPECT_TRUE(dialogs_.Messages().empty());

    sim::Faults faults;
    faults.endlessLists = true;
    sim.Printer().SetFaults(faults);
    frame.btnGetAutoTmp->click();
    EXPECT_TRUE(Items(frame.lsbAutoTmp).isEmpty());
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, core::LangCurrentText("msgListNotRead"));
  });
}

TEST_F(AutoTemplateFrames, ListDownloadPrintDeleteOneAndAllOnACommaListModel) {
  // Keeps file names, lists by commas, awaits "OK" and refuses duplicates.
  Run("Dorrin D6-300", 100000, {"A.PRN", "B.PRN"}, [&](AutoTemplateFrame& frame, testenv::SimDevice& sim) {
    frame.btnGetAutoTmp->click();
    EXPECT_EQ(Items(frame.lsbAutoTmp), (QStringList{"A.PRN", "B.PRN"}));

    dialogs_.Clear();
    Download(frame, File("b.prn", 10));
    EXPECT_EQ(dialogs_.Messages().back().text,
              core::LangCurrentText("Lang_Word_AutoTempFileExistsD1").replace("%s", "b.prn"));
    EXPECT_TRUE(sim.Printer().Transfers().Files().isEmpty()) << "a duplicate is refused";

    Download(frame, File("label.prn", 1500));
    EXPECT_EQ(sim.Printer().StoredFiles("autoform"), (QList<QByteArray>{"A.PRN", "B.PRN", "label.prn"}));
    EXPECT_EQ(sim.Printer().Transfers().Last("block")->data, QByteArray(1500, 'Z'));
    EXPECT_EQ(Items(frame.lsbAutoTmp), (QStringList{"A.PRN", "B.PRN", "label.prn"}));

    frame.lsbAutoTmp->setCurrentRow(2);
    frame.btnPrintAutoTmp->click();
    EXPECT_EQ(sim.Printer().PrintedFiles(), QList<QByteArray>{"label.prn"});

    frame.lsbAutoTmp->setCurrentRow(0);
    frame.btnDeleteAutoTmp->click();
    EXPECT_EQ(sim.Printer().StoredFiles("autoform"), (QList<QByteArray>{"B.PRN", "label.prn"}));
    EXPECT_EQ(Items(frame.lsbAutoTmp), (QStringList{"B.PRN", "label.prn"}));

    frame.btnDelAllTmp->click();
    EXPECT_TRUE(sim.Printer().StoredFiles("autoform").isEmpty());
    EXPECT_TRUE(Items(frame.lsbAutoTmp).isEmpty());
  });
}

// Delete all ends at the first delete the printer does not take (each more
// would wait its whole answer time); the list read again shows what is left.
TEST_F(AutoTemplateFrames, DeleteAllEndsWhenThePrinterStopsTakingDeletes) {
  const QList<QByteArray> stored = {"A.PRN", "B.PRN", "C.PRN", "D.PRN"};
  Run("Dorrin D6-300", 100000, stored, [&](AutoTemplateFrame& frame, testenv::SimDevice& sim) {
    frame.btnGetAutoTmp->click();
    ASSERT_EQ(frame.lsbAutoTmp->count(), 4);
    sim.FailWritesContaining("\"C.PRN\"");  // deleted from the last row up: D, then C
    sim.Log().Clear();
    frame.btnDelAllTmp->click();
    int deletes = 0;
    for (const sim::SimFrame& f : sim.Log().Frames()) deletes += f.bytes.contains("\"delete\"");
    EXPECT_EQ(deletes, 1) << "only D's delete went";
    EXPECT_EQ(sim.Printer().StoredFiles("autoform"), (QList<QByteArray>{"A.PRN", "B.PRN", "C.PRN"}));
    EXPECT_EQ(Items(frame.lsbAutoTmp), (QStringList{"A.PRN", "B.PRN", "C.PRN"}));
  });
}

// The duplicate test asks the printer as it is now: names an earlier printer,
// or an earlier read, listed do not refuse a file this one does not hold.
TEST_F(AutoTemplateFrames, ANameTheDownloadsPrinterNoLongerListsIsNoDuplicate) {
  Run("Dorrin D6-300", 100000, {"LABEL.PRN"}, [&](AutoTemplateFrame& frame, testenv::SimDevice& sim) {
    frame.btnGetAutoTmp->click();
    ASSERT_EQ(Items(frame.lsbAutoTmp), QStringList{"LABEL.PRN"});
    sim.Printer().SetStoredFiles("autoform", {});  // another printer, or the template removed elsewhere
    dialogs_.Clear();
    Download(frame, File("label.prn", 10));
    const QString refusal = core::LangCurrentText("Lang_Word_AutoTempFileExistsD1").replace("%s", "label.prn");
    for (const auto& message : dialogs_.Messages()) EXPECT_NE(message.text, refusal);
    EXPECT_EQ(sim.Printer().StoredFiles("autoform"), QList<QByteArray>{"label.prn"});
    EXPECT_EQ(Items(frame.lsbAutoTmp), QStringList{"label.prn"});
  });
}

// The window keeps its model while the frame's download runs: the download
// ends by the rules of the model it started on (a comma list here, which the
// other model would take for one name).
TEST_F(AutoTemplateFrames, TheModelStaysWhileADownloadRuns) {
  Run("Dorrin D6-300", 100000, {"A.PRN"}, [&](AutoTemplateFrame& frame, testenv::SimDevice&) {
    auto& window = dynamic_cast<mainwindow::CompactWindow&>(*frame.window());
    QStringList told;
    bool chosen = false;
    // The user picks another model while the download waits between two steps.
    downloads::ScopedPauseHook choose{core::Context().Get<downloads::StepPauseHook>(), [&](int ms) {
      platform::Clock().Sleep(ms);
      if (!chosen && printer::CurrentSession().PortHeld()) {
        chosen = true;
        dialogs_.Clear();
        window.cmbPrts->setCurrentIndex(window.cmbPrts->findText("Arvel A2"));
        window.cmbPrtsChange();
        told = testenv::MessageTexts(dialogs_);
      }
      return 0;
    }};
    Download(frame, File("label.prn", 3000));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(told, QStringList{core::LangCurrentText("msgTransferRunning")});
    EXPECT_EQ(window.cmbPrts->currentText(), "Dorrin D6-300");
    EXPECT_EQ(Items(frame.lsbAutoTmp), (QStringList{"A.PRN", "label.prn"}));
  });
}

TEST_F(AutoTemplateFrames, AOneEntryModelStoresTheLanguageInTheNameAndSwitchesTheMode) {
  Run("Arvel A2", 100000, {}, [&](AutoTemplateFrame& frame, testenv::SimDevice& sim) {
    Download(frame, File("label.prn", 700));
    EXPECT_EQ(sim.Printer().StoredFiles("autoform"), QList<QByteArray>{"label.zpl.prn"});
    EXPECT_EQ(Items(frame.lsbAutoTmp), QStringList{"label.prn"});

    const QString off = core::LangCurrentText("btnSwitchAutoform1");
    const QString on = core::LangCurrentText("btnSwitchAutoform2");
    EXPECT_EQ(frame.btnSwitchAutoform->text(), off);
    frame.lsbAutoTmp->setCurrentRow(0);
    frame.btnSwitchAutoform->click();
    EXPECT_EQ(frame.btnSwitchAutoform->text(), on);
    EXPECT_EQ(sim.Printer().Text("autoform_switch"), QByteArray("on"));

    sim.FailWritesContaining("autoform_switch");
    frame.btnSwitchAutoform->click();
    EXPECT_EQ(frame.btnSwitchAutoform->text(), on) << "a write that failed flips nothing";
  });
}

// The models whose delete awaits a 3-byte answer, whose switch awaits "OK"
// and whose close switches the mode off and awaits "OK": each answered as the
// printer answers, each action succeeds.
TEST_F(AutoTemplateFrames, TheAnswersOfEachModelsRuleEndTheirActionsWell) {
  const auto last = [this] { return dialogs_.Messages().empty() ? QString() : dialogs_.Messages().back().text; };
  Run("Arvel A4-R", 100000, {"A.PRN", "B.PRN"}, [&](AutoTemplateFrame& frame, testenv::SimDevice& sim) {
    frame.btnGetAutoTmp->click();
    ASSERT_EQ(Items(frame.lsbAutoTmp).size(), 2);
    dialogs_.Clear();
    frame.lsbAutoTmp->setCurrentRow(0);
    frame.btnDeleteAutoTmp->click();
    EXPECT_EQ(sim.Printer().StoredFiles("autoform").size(), 1);
    EXPECT_EQ(Items(frame.lsbAutoTmp).size(), 1);
    EXPECT_TRUE(dialogs_.Messages().empty()) << last().toStdString();
  });
  Run("Fennic T1", 100000, {"A.PRN"}, [&](AutoTemplateFrame& frame, testenv::SimDevice&) {
    frame.btnGetAutoTmp->click();
    frame.lsbAutoTmp->setCurrentRow(0);
    dialogs_.Clear();
    frame.btnSwitchAutoform->click();
    EXPECT_EQ(last(), core::LangCurrentText("Lang_Word_AutoTempFileOpenSucc"));
  });
  Run("Cassum C1", 100000, {}, [&](AutoTemplateFrame& frame, testenv::SimDevice& sim) {
    dialogs_.Clear();
    frame.btnCloseSwitchAutoform->click();
    EXPECT_EQ(last(), core::LangCurrentText("Lang_Word_AutoTempFileCloseSucc"));
    EXPECT_EQ(sim.Printer().Text("autoform_switch"), QByteArray("off"));
  });
}

// Whatever protocol the full window last found (the developer's compact window
// shares the session), the frame asks the download frames' pair of keys.
TEST_F(AutoTemplateFrames, AFileLargerThanTheFreeSpaceIsRefusedBeforeAnythingIsSent) {
  for (const int protocolMode : {0, 1}) {
    SCOPED_TRACE(protocolMode);
    Run("Arvel A2", 699, {}, [&](AutoTemplateFrame& frame, testenv::SimDevice& sim) {
      printer::CurrentSession().SetProtocolMode(protocolMode);
      dialogs_.Clear();
      Download(frame, File("label.prn", 700));
      EXPECT_EQ(dialogs_.Messages().back().text, core::LangCurrentText("_E_MRS"));
      QByteArray sent;
      for (const sim::SimFrame& f : sim.Log().Frames()) sent += f.bytes;
      EXPECT_TRUE(sent.contains("remain_capacity"));
      EXPECT_FALSE(sent.contains("download"));
      EXPECT_TRUE(sim.Printer().StoredFiles("autoform").isEmpty());
    });
  }
}

// The line fails under the free-space question before a download: it is said
// once and nothing is sent, where the download went on without a limit (and,
// with the port gone, told its own failure after the open's box).
class LostAutoTemplateSpace : public AutoTemplateFrames, public ::testing::WithParamInterface<testenv::LineFault> {};

TEST_P(LostAutoTemplateSpace, IsSaidOnceAndSendsNothing) {
  const testenv::LineFault& fault = GetParam();
  Run("Arvel A2", 100000, {}, [&](AutoTemplateFrame& frame, testenv::SimDevice& sim) {
    dialogs_.Clear();
    testenv::ArmAtQuestion(sim, fault, "getval \"use_capacity\"");
    Download(frame, File("label.prn", 100));
    EXPECT_EQ(dialogs_.Messages().size(), 1u) << testenv::MessageTexts(dialogs_).join(u'|').toStdString();
    if (!fault.reopenRefused) {
      EXPECT_EQ(testenv::MessageTexts(dialogs_), QStringList{core::LangCurrentText("_Err_ReadData")});
    }
    QByteArray sent;
    for (const sim::SimFrame& f : sim.Log().Frames()) sent += f.bytes;
    EXPECT_FALSE(sent.contains("download")) << "nothing is sent after the failed question";
    EXPECT_TRUE(sim.Printer().StoredFiles("autoform").isEmpty());
    EXPECT_EQ(frame.btnDLFile->text(), core::LangCurrentText("msgDL"));
  });
}

INSTANTIATE_TEST_SUITE_P(Faults, LostAutoTemplateSpace, ::testing::ValuesIn(testenv::kLineFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoTemplateFrames, AnEmptyFileIsRefusedBeforeAnythingIsSent) {
  Run("Arvel A2", 100000, {}, [&](AutoTemplateFrame& frame, testenv::SimDevice& sim) {
    dialogs_.Clear();
    Download(frame, File("label.prn", 0));
    EXPECT_EQ(testenv::MessageTexts(dialogs_), QStringList{core::LangCurrentText("msgFileEmpty")});
    EXPECT_TRUE(sim.Log().Frames().isEmpty());
    EXPECT_EQ(frame.btnDLFile->text(), core::LangCurrentText("msgDL"));
  });
}

TEST_F(AutoTemplateFrames, WithoutASelectionPrintDeleteAndSwitchShowTheHint) {
  Run("Arvel A2", 100000, {}, [&](AutoTemplateFrame& frame, testenv::SimDevice& sim) {
    dialogs_.Clear();
    for (QPushButton* b : {frame.btnPrintAutoTmp, frame.btnDeleteAutoTmp, frame.btnSwitchAutoform}) b->click();
    ASSERT_EQ(dialogs_.Messages().size(), 3u);
    for (const auto& m : dialogs_.Messages()) EXPECT_EQ(m.text, core::LangCurrentText("msgSM"));
    EXPECT_TRUE(sim.Log().Frames().isEmpty());
  });
}

// A row that is current but shown unselected (keyboard focus, or a click that
// took the selection back) is no choice either.
TEST_F(AutoTemplateFrames, AnUnselectedCurrentRowIsNoChoice) {
  const std::pair<const char*, QItemSelectionModel::SelectionFlags> leaves[] = {
      {"FocusedOnly", QItemSelectionModel::NoUpdate}, {"Deselected", QItemSelectionModel::Deselect}};
  Run("Dorrin D6-300", 100000, {"A.PRN", "B.PRN"}, [&](AutoTemplateFrame& frame, testenv::SimDevice& sim) {
    frame.btnGetAutoTmp->click();
    ASSERT_EQ(Items(frame.lsbAutoTmp), (QStringList{"A.PRN", "B.PRN"}));
    for (const auto& [name, flags] : leaves) {
      for (QPushButton* b : {frame.btnPrintAutoTmp, frame.btnDeleteAutoTmp, frame.btnSwitchAutoform}) {
        frame.lsbAutoTmp->setCurrentRow(0);
        frame.lsbAutoTmp->setCurrentRow(0, flags);
        ASSERT_EQ(frame.lsbAutoTmp->currentRow(), 0) << name;
        if (flags == QItemSelectionModel::NoUpdate) frame.lsbAutoTmp->clearSelection();
        dialogs_.Clear();
        sim.Log().Clear();
        b->click();
        EXPECT_EQ(testenv::MessageTexts(dialogs_), QStringList{core::LangCurrentText("msgSM")})
            << name << ' ' << b->objectName().toStdString();
        EXPECT_TRUE(sim.Log().Frames().isEmpty()) << name << ' ' << b->objectName().toStdString();
      }
    }
    EXPECT_EQ(sim.Printer().StoredFiles("autoform"), (QList<QByteArray>{"A.PRN", "B.PRN"}));
    EXPECT_TRUE(sim.Printer().PrintedFiles().isEmpty());
  });
}

}  // namespace
