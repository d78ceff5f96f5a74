/*
 * Builds one small form per intelligent variable and stacks the forms in a scroll box. The number
 * given to a frame at construction ties everything in it together: it goes into the object name
 * and the caption, and the Read and Set handlers pass it on as the variable's index. Both handlers
 * fetch the printer device from the application context at the click, so a frame holds no device
 * of its own. A language change reaches the frames through the page, which asks each one to write
 * its captions again.
 */
#include "config_pages/ui/IntelligentVarFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include "config_pages/IntelligentVars.h"
#include "config_pages/LangTexts.h"
#include "config_pages/ui/PageContext.h"
#include "core/AppContext.h"
#include "core/TextEdits.h"
#include "core/ui/NamedWidget.h"
#include "core/ui/NoticeBoxes.h"
#include "printer_io/PrinterDevice.h"

namespace config::ui {
namespace {

constexpr int kFrameLeft = 4, kFrameTop = 8, kFrameGap = 4;

}  // namespace

IntelligentVarFrame::IntelligentVarFrame(int index, QWidget* parent) : QWidget(parent), index_(index) {
  setObjectName(QStringLiteral("fraIntelligentVar%1").arg(index));
  auto* row = new QHBoxLayout(this);
  lblIntelligentVar = core::Named<QLabel>("lblIntelligentVar", this);
  txtIntelligentVar = core::Named<QLineEdit>("txtIntelligentVar", this);
  txtIntelligentVar->setMaxLength(kIntelligentVarMaxLength);
  // Backspace, digits and Latin letters only.
  txtIntelligentVar->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]*")), txtIntelligentVar));
  btnGetIntelligentVar = core::Named<QPushButton>("btnGetIntelligentVar", this);
  btnSetIntelligentVar = core::Named<QPushButton>("btnSetIntelligentVar", this);
  for (QWidget* w : std::initializer_list<QWidget*>{lblIntelligentVar, txtIntelligentVar, btnGetIntelligentVar,
                                                   btnSetIntelligentVar})
    row->addWidget(w);
  connect(btnGetIntelligentVar, &QPushButton::clicked, this, &IntelligentVarFrame::btnGetIntelligentVarClick);
  connect(btnSetIntelligentVar, &QPushButton::clicked, this, &IntelligentVarFrame::btnSetIntelligentVarClick);
  InitLanguage();
}

void IntelligentVarFrame::InitLanguage() {
  lblIntelligentVar->setText(
      core::FormatPercent(LangText(QStringLiteral("Lang_Word_IntelligentVar_21")), {QString::number(index_)}));
  btnSetIntelligentVar->setText(LangText(QStringLiteral("Lang_Word_Set")));
  btnGetIntelligentVar->setText(LangText(QStringLiteral("Lang_Word_Read")));
}

void IntelligentVarFrame::btnGetIntelligentVarClick() {
  printer::PrinterDevice& device = core::Context().Get<printer::PrinterDevice>();
  core::DialogPrompts prompts(FrameTexts());
  // Without a value the edit keeps the text it had, so a failed read does not wipe what the user
  // typed.
  if (const auto value = GetIntelligentVar(device, index_, prompts)) txtIntelligentVar->setText(*value);
}

void IntelligentVarFrame::btnSetIntelligentVarClick() {
  printer::PrinterDevice& device = core::Context().Get<printer::PrinterDevice>();
  core::PresentOutcome(SetIntelligentVar(device, index_, txtIntelligentVar->text()), FrameTexts());
}

IntelligentVarPage::IntelligentVarPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlIntelligentVar"));
  auto* layout = new QVBoxLayout(this);
  sboxIntelligentVar = core::Named<QScrollArea>("sboxIntelligentVar", this);
  sboxIntelligentVar->setWidget(new QWidget(sboxIntelligentVar));
  layout->addWidget(sboxIntelligentVar);
  CreateIntelligentVarFrames();
}

void IntelligentVarPage::CreateIntelligentVarFrames() {
  QWidget* box = sboxIntelligentVar->widget();
  // Numbering starts at 1, so the frame of variable n is frames_[n - 1].
  for (int index = 1; index <= kIntelligentVarCount; ++index) frames_ << new IntelligentVarFrame(index, box);
  // The first frame's height sets the step for all of them, which works because they are built
  // alike. At a height of 30 the frames stand at 8, 42 and 76.
  const int h = frames_.front()->sizeHint().height();
  int width = 0;
  for (int k = 0; k < frames_.size(); ++k) {
    IntelligentVarFrame* frame = frames_[k];
    frame->resize(frame->sizeHint());
    frame->move(kFrameLeft, kFrameTop + (h + kFrameGap) * k);
    frame->show();
    width = std::max(width, frame->width());
  }
  // The box has no layout to size it, so it gets its extent by hand; otherwise the scroll area
  // would not know how far to scroll.
  box->resize(kFrameLeft + width, kFrameTop + (h + kFrameGap) * static_cast<int>(frames_.size()));
}

void IntelligentVarPage::ApplyLanguageTexts() {
  for (IntelligentVarFrame* frame : frames_) frame->InitLanguage();
}

}  // namespace config::ui
