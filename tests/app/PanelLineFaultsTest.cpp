// A work panel that reads the printer when it opens (its protocol, its storage
// figures, its command language, the files panel's deferred language and
// resolution), and a later model change that reads the command language, with
// every layer plugged in, against the simulated printer: the line fails under
// one of its questions. The failure is said once and nothing more is asked: no
// question goes out after it on this or a new connection, the files panel
// schedules no deferred reads, the port is closed and the panel is shown all
// the same.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>

#include "app/ProgramSetup.h"
#include "main_window/WindowFixture.h"
#include "main_window/ui/PrinterPanel.h"
#include "printer_io/CommandLine.h"
#include "support/DialogTexts.h"
#include "support/EventPump.h"
#include "support/FrameText.h"
#include "support/LineFaults.h"
#include "support/SimDevice.h"

namespace {

struct PanelQuestionCase {
  const char* name;
  const char* model;
  const char* button;   // pressed; or null, when the model changes to ChangeTo
  const char* panel;    // the panel the press shows
  QByteArray question;  // the bytes of the question the line fails under
  const char* changeTo = nullptr;
};

// clang-format off
const PanelQuestionCase kPanelQuestionCases[] = {
    {"FilesVersion", "Brenno B4C", "btnT_Files", "pnlFiles", printer::BuildGetValCmd("\"printer_version\"")},
    {"FilesStorage", "Dorrin D6-B", "btnT_Files", "pnlFiles", "capacity\""},
    {"FontsVersion", "Brenno B4C", "btnT_Fonts", "pnlFont", printer::BuildGetValCmd("\"printer_version\"")},
    {"FontsStorage", "Brenno B4C", "btnT_Fonts", "pnlFont", "capacity\""},
    {"FirmwareVersion", "Brenno B4C", "btnT_DFU", "pnlDFU", printer::BuildGetValCmd("\"printer_version\"")},
    {"FilesDeferredLanguage", "Arvel A2", "btnT_Files", "pnlFiles", printer::BuildGetValCmd("\"ppl\"")},
    {"FilesDeferredResolution", "Dorrin D6-B", "btnT_Files", "pnlFiles", printer::BuildGetValCmd("\"dpi\"")},
    {"FontsLanguage", "Arvel A2", "btnT_Fonts", "pnlFont", printer::BuildGetValCmd("\"ppl\"")},
    // A later change to a model whose command language is read from the printer.
    {"ModelChangeLanguage", "Dorrin D6-B", nullptr, nullptr, printer::BuildGetValCmd("\"ppl\""), "Morvik MV-4"},
};
// clang-format on

class LostPanelQuestion : public WindowFixture,
                          public ::testing::WithParamInterface<std::tuple<PanelQuestionCase, testenv::LineFault>> {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    WriteOption(QStringLiteral("Norvo_Norvo"));
    RegisterProgramParts();
  }

  // The press, or the model change, that asks the case's questions, with the
  // files panel's deferred reads that come on its tick.
  void Ask(MainWindow& window, const PanelQuestionCase& c) {
    if (c.changeTo != nullptr) {
      QComboBox* models = window.Printer().Combobox5;
      models->setCurrentIndex(models->findText(QLatin1String(c.changeTo)));
      window.Models().Combobox5Change();
      return;
    }
    Find<QAbstractButton>(window, c.button)->click();
    EXPECT_TRUE(PumpUntil([&] { return !Find<QTimer>(window, "FilesPageTimer")->isActive(); }));
  }
};

TEST_P(LostPanelQuestion, IsSaidOnceAndAsksNothingMore) {
  const auto& [c, fault] = GetParam();
  const QString model = QString::fromLatin1(c.model);
  RunWithPrinter(model, [&](MainWindow& window, testenv::SimDevice& sim) {
    dialogs_.Clear();
    // As ArmAtQuestion, counting the frames the printer had before the strike.
    qsizetype before = -1;
    const auto strike = fault.strikeInFlow != nullptr ? fault.strikeInFlow : fault.arm;
    sim.BeforeWriteContaining(c.question, [&] {
      before = sim.Log().Frames().size();
      strike(sim, c.question);
    });
    Ask(window, c);

    const QStringList boxes = testenv::MessageTexts(dialogs_);
    EXPECT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
    ASSERT_GE(before, 0) << "the question was not asked";
    // Besides the struck question (when it reached the printer), nothing; a
    // flood follows an answer, so the question after it is the one that meets it.
    const QString struck = QString::fromLatin1(c.question).remove(u'"').trimmed().section(u' ', -1);
    QStringList after = testenv::TakeFrameTexts(sim.Log()).mid(before);
    after.removeIf([&struck](const QString& frame) { return frame.contains(struck); });
    EXPECT_LE(after.size(), fault.afterTheAnswer ? 1 : 0) << after.join(u'|').toStdString();
    if (c.panel != nullptr) {
      EXPECT_EQ(window.WorkArea().currentWidget()->objectName(), QLatin1String(c.panel));
    }
    EXPECT_FALSE(Find<QTimer>(window, "FilesPageTimer")->isActive());
    EXPECT_FALSE(window.WaitingPanel().isVisibleTo(&window));
  });
}

INSTANTIATE_TEST_SUITE_P(Faults, LostPanelQuestion,
                         ::testing::ValuesIn(testenv::UnderLineFaults(kPanelQuestionCases)),
                         testenv::CaseAndFaultName());

}  // namespace
