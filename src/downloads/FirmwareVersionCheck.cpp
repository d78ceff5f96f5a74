/*
 * Runs the check in one pass on the caller's thread: the printer's version is read and shown, the
 * library is asked for the newest one, and the comparison ends in the view's newer-firmware window
 * or an information box. An empty printer version ends the pass before the library is asked. A
 * std::exception thrown on the way is turned into a box carrying its text.
 */
#include "downloads/FirmwareVersionCheck.h"

#include <array>

#include "core/CommandsLibrary.h"
#include "core/Notice.h"
#include "core/Versions.h"

namespace downloads {

namespace {

// What debug mode compares with when the library gave no answer.
const QString kDebugLatestVersion = QStringLiteral("1.00.48");
const QString kInfoTitle = QStringLiteral("_MSG_Title_Message");

QString ReplaceFirstPlaceholder(QString text, const QString& value) {
  // Only the first "{0}" is filled: "New: {0}" with "1.00.48" gives "New: 1.00.48". A text without
  // it comes back unchanged.
  const qsizetype at = text.indexOf(QLatin1String("{0}"));
  if (at >= 0) text.replace(at, 3, value);
  return text;
}

// Ends the busy state however the check ends.
struct BusyGuard {
  IFirmwareCheckView& view;
  explicit BusyGuard(IFirmwareCheckView& v) : view(v) { view.SetBusy(true); }
  ~BusyGuard() { view.SetBusy(false); }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;
};

}  // namespace

QString FirmwareQueryName(const catalog::ModelProfile& model) {
  const QString& family = model.Files().firmwareFamily;
  return family.isEmpty() ? model.Names().displayName : family;
}

bool IsNewerFirmware(const QString& latest, const QString& current) {
  return core::CompareVersionTexts(latest, current) > 0;
}

void CheckPrinterFirmware(IFirmwareCheckView& view, const TextLookup& texts, core::Prompts& prompts,
                          const FirmwareCheckInput& input) {
  try {
    // Declared inside the try, so it is destroyed before the handler runs and the busy state is
    // already off when the error box shows.
    const BusyGuard busy(view);
    const QString name = FirmwareQueryName(*input.model);
    view.ClearVersions();
    const QString current = view.ReadPrinterVersion();
    view.ShowCurrentVersion(current);
    if (current.isEmpty()) return;

    std::array<QString, 5> newest;
    QString latest;
    QString link;
    if (input.library.Cmds_GetPrtFirmwareLastOutputInfo(input.serviceUrl, name, newest)) {
      latest = newest[0];
      link = newest[1];
    } else {
      prompts.Show(core::Notice::Info(kInfoTitle, QStringLiteral("Lang_All_00210078_11")));
      if (!input.debugMode) return;
      // The link stays empty on this path, so the newer-firmware window may get a version without
      // one.
      latest = kDebugLatestVersion;
    }
    view.ShowLatestText(ReplaceFirstPlaceholder(texts(QStringLiteral("Lang_All_00210068_11")), latest));
    if (IsNewerFirmware(latest, current))
      view.ShowNewerFirmware(latest, link);
    else
      prompts.Show(core::Notice::Info(kInfoTitle, QStringLiteral("Lang_All_00210072_11")));
  } catch (const std::exception& e) {
    core::Notice failure = InfoSaying(QStringLiteral("ERRNO:20200819_165001,Msg:") + QString::fromLocal8Bit(e.what()));
    failure.title = core::TextPiece::Literal(QStringLiteral("Info"));
    prompts.Show(failure);
  }
}

}  // namespace downloads
