/*
 * Shows the serial number and registers its read, capture and write with the flows. The text
 * travels through serial_: a read refreshes it, and a write takes what the capture stored, so
 * capture must come before write.
 */
#include "config_pages/ui/SnPageWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "config_pages/OtherPages.h"
#include "config_pages/ParamIo.h"
#include "config_pages/PageRegistry.h"
#include "config_pages/ui/PageContext.h"
#include "core/LanguageTexts.h"
#include "core/ui/NamedWidget.h"
#include "platform/GuiThread.h"

namespace config::ui {

SnPageWidget::SnPageWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlSN"));
  auto* row = new QHBoxLayout(this);
  row->addWidget(core::Named<QLabel>("lblSN", this));
  txtSN = core::Named<QLineEdit>("txtSN", this);
  row->addWidget(txtSN);
  ApplyLanguageTexts();
  RegisterWithFlows();
}

SnPageWidget::~SnPageWidget() { config::UnregisterPage(config::Page::SerialNumber); }

void SnPageWidget::ApplyLanguageTexts() {
  findChild<QLabel*>(QStringLiteral("lblSN"))->setText(core::LangCurrentText(QStringLiteral("lblNo")));
}

void SnPageWidget::RegisterWithFlows() {
  QPointer<SnPageWidget> self(this);
  config::PageHandlers h;
  // The widget is touched only inside the two GUI-thread blocks; ReadSnPage runs between them on
  // the calling thread. If the page is gone, the result is dropped and the read still counts as
  // done.
  h.read = [self](const PageEnv& facts, ReadTally&, QString&) {
    config::EditField serial;
    platform::RunOnGuiThread([&] {
      if (!self) return;
      // The whole field is copied first so that whatever it holds besides the text is kept.
      serial = self->serial_;
      serial.text = self->txtSN->text();
    });
    config::ReadSnPage(serial, facts);
    platform::RunOnGuiThread([&] {
      if (!self) return;
      self->serial_ = serial;
      self->txtSN->setText(serial.text);
    });
    return true;
  };
  h.capture = [self] {
    if (self) self->serial_.text = self->txtSN->text();
  };
  // Uses the captured text, so typing after the capture does not reach the plan.
  h.write = [self](const PageEnv& facts, config::WritePlan& plan) {
    if (!self) return;
    const QString label = self->findChild<QLabel*>(QStringLiteral("lblSN"))->text();
    config::WriteSnPage(self->serial_, facts, plan, label);
  };
  config::RegisterPage(config::Page::SerialNumber, std::move(h));
}

}  // namespace config::ui
