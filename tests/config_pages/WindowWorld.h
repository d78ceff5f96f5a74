#pragma once
// The configuration area as the window holds it: the common, other and
// serial-number pages and the Read/Set buttons under one parent, wired to the
// flows, with a model apply of the test's own.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "ConfigWorld.h"
#include "PageModelApply.h"
#include "config_pages/PageRegistry.h"
#include "config_pages/ui/PageContext.h"
#include "config_pages/ReadProgress.h"
#include "config_pages/ui/CommonPageWidget.h"
#include "config_pages/ui/ConfigArea.h"
#include "config_pages/ui/OtherPageWidget.h"
#include "config_pages/ui/SnPageWidget.h"
#include "core/AppContext.h"
#include "support/DialogTexts.h"

class WindowWorld : public ConfigWorld {
 protected:
  void TearDown() override {
    delete window;
    window = nullptr;
    ConfigWorld::TearDown();
  }

  void OpenWindow(const QString& model, const QStringList& args = {}) {
    Start(model, args);
    // As in the main window, the printer layer's reports are shown as error boxes.
    printer::CurrentSession().SetErrorSink(platform::ShowError);
    model_ = model;
    window = new QWidget;
    window->resize(800, 600);
    auto* layout = new QVBoxLayout(window);
    common = new config::ui::CommonPageWidget(window);
    other = new config::ui::OtherPageWidget(window);
    serial = new config::ui::SnPageWidget(window);
    area = new config::ui::ConfigArea(window);
    for (QWidget* w : std::initializer_list<QWidget*>{common, other, serial, area}) layout->addWidget(w);
    area->AttachPageButtons(config::Page::Common, common->ReadButton(), common->SetButton());
    area->AttachPageButtons(config::Page::Other, other->ReadButton(), other->SetButton());
    config::Hooks().applyPrinterModel = [this] {
      ++applies;
      SelectModel(model_);
      ApplyModelToPages(window);
      return true;
    };
    QObject::connect(area->pgbReading, &QProgressBar::valueChanged, window, [this](int v) { bar << v; });
    config::Hooks().applyPrinterModel();
  }

  // Clicks Read and waits (in real time, bounded) until both threads ended.
  void ReadAll() {
    bar.clear();
    area->btnGet->click();
    WaitUntilIdle();
  }

  void WaitUntilIdle() {
    QElapsedTimer timer;
    timer.start();
    constexpr int kBoundMs = 30000;
    while (area->IsBusy() && timer.elapsed() < kBoundMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    ASSERT_FALSE(area->IsBusy()) << "the read did not end";
  }

  template <typename W>
  W* Find(const char* name) const {
    W* w = window->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QString ComboText(const char* name) const { return Find<QComboBox>(name)->currentText(); }
  QString EditText(const char* name) const { return Find<QLineEdit>(name)->text(); }
  QString Caption(const char* label) const { return Find<QLabel>(label)->text(); }
  // The line a parameter that could not be read adds to the summary (English).
  QString FailureLine(const char* label) const {
    return Caption(label) + QStringLiteral(": ") + core::Language().errReadData + QStringLiteral("\r\n");
  }

  int Connections(sim::SimEvent::Type type) const {
    int n = 0;
    for (const sim::SimEvent& e : sim->Log().Events()) n += e.type == type;
    return n;
  }

  QStringList ErrorBoxes() const { return testenv::MessageTexts(dialogs, platform::MsgIcon::Error); }

  // The reads' progress of this test's context, as the area reports into it.
  static const config::ReadProgress& Reads() { return core::Context().Get<config::ReadProgress>(); }

  QWidget* window = nullptr;
  config::ui::CommonPageWidget* common = nullptr;
  config::ui::OtherPageWidget* other = nullptr;
  config::ui::SnPageWidget* serial = nullptr;
  config::ui::ConfigArea* area = nullptr;
  QList<int> bar;
  int applies = 0;

 private:
  QString model_;
};
