#include "config_pages/ReadProgress.h"

#include "core/LanguageTexts.h"

namespace config {

void ReadTally::CountParam() { ++count_; }

void ReadTally::AddError(const QString& labelCaption, const QString& failureText) {
  errorText_ += core::CaptionAndText(labelCaption, failureText) + QStringLiteral("\r\n");
}

void ReadProgress::BeginReadAll(int maximum) {
  finished_ = false;
  maximum_ = maximum;
  tally_.RestartCount();
}

}  // namespace config
