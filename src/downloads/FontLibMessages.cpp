/*
 * Turns one font-library download message into calls on the frame's view. ApplyFontLibMessage
 * drops messages of other kinds and picks a handler by Num2: plain label text, progress, control
 * properties or state. The handlers look for known keys in the message's texts and act on the
 * values behind them. They keep no state of their own, and a value that fails to parse as a number
 * leaves them as an exception that ApplyFontLibMessage turns into its error report.
 */
#include "downloads/FontLibMessages.h"

#include <optional>
#include <stdexcept>

namespace downloads {

namespace {

constexpr int kFontLibMessage = 1;

// The value after Key in Text, when the key occurs in it.
std::optional<QString> ValueOf(const QString& text, const QString& key) {
  // The key may stand anywhere in the text, and the value runs to the end of it, so a text can
  // usefully carry one key: "proA.Visible:1 proA.Max:5" would give "1 proA.Max:5", which is not
  // "1". A key with nothing behind it gives an empty value, not nullopt.
  const qsizetype at = text.indexOf(key);
  if (at < 0) return std::nullopt;
  return text.mid(at + key.size()).trimmed();
}

// The exception carries key and value together, such as "CurrPkgIdx:x", and that becomes the tail
// of the report.
int Number(const QString& value, const QString& key) {
  bool ok = false;
  const int number = value.toInt(&ok);
  if (!ok) throw std::invalid_argument((key + value).toStdString());
  return number;
}

QString SuccessText(const TextLookup& texts) {
  return JoinTexts(texts, {QStringLiteral("Lang_Word_Download"), QStringLiteral("Lang_Word_Space"),
                           QStringLiteral("Lang_Word_Success"), QStringLiteral("Lang_Word_Exclamation")});
}

QString FailureText(const TextLookup& texts) {
  return JoinTexts(texts, {QStringLiteral("Lang_Word_Download"), QStringLiteral("Lang_Word_Space"),
                           QStringLiteral("Lang_Word_fail"), QStringLiteral("Lang_Word_Exclamation"),
                           QStringLiteral("Lang_Word_Space"), QStringLiteral("msgRP")});
}

// The index is moved up by one for the bar, so "CurrPkgIdx:9" sets position 10. The sizes are
// shown only when both are present.
void ApplyProgress(const core::CommandsMessage& m, IFontLibMessageView& view, const TextLookup& texts) {
  if (const auto index = ValueOf(m.Text3, QStringLiteral("CurrPkgIdx:")))
    view.SetBarPosition(Number(*index, QStringLiteral("CurrPkgIdx:")) + 1);
  const auto total = ValueOf(m.Text4, QStringLiteral("TotalSize:"));
  const auto done = ValueOf(m.Text5, QStringLiteral("DownedSizeNum:"));
  if (total && done)
    view.SetLabelText(MemorySizesText(texts, Number(*total, QStringLiteral("TotalSize:")),
                                      Number(*done, QStringLiteral("DownedSizeNum:"))));
}

void ApplyControl(const QString& text, IFontLibMessageView& view) {
  if (const auto v = ValueOf(text, QStringLiteral("LblPInfo.Visible:"))) view.SetLabelVisible(*v == QLatin1String("1"));
  if (const auto v = ValueOf(text, QStringLiteral("proA.Visible:"))) view.SetBarVisible(*v == QLatin1String("1"));
  if (const auto v = ValueOf(text, QStringLiteral("proA.Position:")))
    view.SetBarPosition(Number(*v, QStringLiteral("proA.Position:")));
  if (const auto v = ValueOf(text, QStringLiteral("proA.Max:")))
    view.SetBarMax(Number(*v, QStringLiteral("proA.Max:")));
}

void ApplyState(const core::CommandsMessage& m, IFontLibMessageView& view, const TextLookup& texts) {
  const QString& text = m.Text2;
  if (const auto v = ValueOf(text, QStringLiteral("OpenPortState:")))
    view.SetLabelText(texts(*v == QLatin1String("1") ? QStringLiteral("Lang_OpenPortSucc")
                                                     : QStringLiteral("Lang_OpenPortFail1")));
  // "DownResState_2:" holds "DownResState:" neither way round, so the two keys stay apart.
  if (const auto v = ValueOf(text, QStringLiteral("DownResState_2:"))) {
    // Any other value changes nothing, and the plain "DownResState:" branch is not tried either.
    if (*v == QLatin1String("1")) {
      // The seconds come from Text3: "Res_DownSeconds:12" puts "(12s)" behind the success text.
      const QString seconds = ValueOf(m.Text3, QStringLiteral("Res_DownSeconds:")).value_or(QString());
      const QString result = SuccessText(texts) + u'(' + seconds + QStringLiteral("s)");
      view.SetPendingMessage(result);
      view.SetLabelText(result);
    }
  } else if (const auto v = ValueOf(text, QStringLiteral("DownResState:"))) {
    view.EndRun();
    view.SetLabelText(*v == QLatin1String("1") ? SuccessText(texts) : FailureText(texts));
  }
  // Tested apart from the results above. The run ends whatever the value is, but only "1" starts
  // the timer.
  if (const auto v = ValueOf(text, QStringLiteral("ThdFinished:"))) {
    view.EndRun();
    if (*v == QLatin1String("1")) view.StartFinishTimer();
  }
  if (const auto v = ValueOf(text, QStringLiteral("DownPkgResponseState:")); v && *v == QLatin1String("0"))
    view.SetLabelText(texts(QStringLiteral("Lang_All_00210082_21")));
  if (const auto v = ValueOf(text, QStringLiteral("DownPkgResponseReadTimeNum:")))
    view.SetLabelText(
        FillTwo(texts(QStringLiteral("Lang_All_00210082_24")), texts(QStringLiteral("Lang_Word_Prt")), *v));
}

}  // namespace

bool ApplyFontLibMessage(const core::CommandsMessage& message, IFontLibMessageView& view, const TextLookup& texts,
                         QString* error) {
  if (message.Num1 != kFontLibMessage) return true;
  try {
    switch (message.Num2) {
      case 1: view.SetLabelText(message.Text1); break;
      case 2: ApplyProgress(message, view, texts); break;
      case 3: ApplyControl(message.Text2, view); break;
      case 4: ApplyState(message, view, texts); break;
      default: break;
    }
  } catch (const std::invalid_argument& e) {
    // View calls made before the bad value stay in force; nothing is rolled back.
    if (error != nullptr) *error = QStringLiteral("ERRNO:20200718_103601,Msg:") + QString::fromStdString(e.what());
    return false;
  }
  return true;
}

}  // namespace downloads
