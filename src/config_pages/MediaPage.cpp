// Page 2's lists for the model just applied, and the print height's own Set.
#include "config_pages/MediaPage.h"

#include <exception>
#include <stdexcept>

#include "config_pages/LangTexts.h"
#include "config_pages/ParamAccess.h"
#include "config_pages/Page2RowPlan.h"
#include "config_pages/ParamIo.h"
#include "config_pages/Units.h"
#include "program/value_lists/MediaLists.h"
#include "program/value_lists/SensorLists.h"
#include "printer_io/CommandNames.h"
#include "printer_io/PrinterDevice.h"

namespace config {
namespace {

const QString kMessageTitle = QStringLiteral("_MSG_Title_Message");

// The selection is dropped with the old items, since a kept index could point at a different
// caption in the new list.
void Load(ComboField& combo, const valuelists::ValueList& list) {
  combo.items = valuelists::ListCaptions(list);
  combo.Select(-1);
}

}  // namespace

// The lists are built once from ctx and stored in the returned env, so the env has to be made
// again when the model changes. The customer codes are the exception: they come ready from the
// caller.
MediaPageEnv MediaModelEnv(const valuelists::ValueListContext& ctx, const PageEnv& facts,
                           const valuelists::ValueList& customerCodes) {
  MediaPageEnv env = WithFacts(MediaPageEnv{}, facts);
  valuelists::BuildPrintMethodList(ctx, &env.printMethodList);
  valuelists::BuildRibandList(ctx, &env.ribandList);
  valuelists::BuildDetectionSwitchList(ctx, &env.detectionSwitchList);
  valuelists::BuildCutterRetreatList(ctx, &env.cutterRetreatList);
  valuelists::BuildPositioningModeList(ctx, &env.positioningModeList);
  valuelists::BuildLabelSwitchList(ctx, &env.labelSwitchList);
  valuelists::BuildRepeatLastLabelList(ctx, &env.repeatLastLabelList);
  valuelists::BuildRotationList(ctx, &env.rotationList);
  valuelists::BuildConnectTypeList(ctx, &env.connectTypeList);
  valuelists::BuildSensorGearList(ctx, &env.sensorGearList);
  env.clientCodeList = customerCodes;
  return env;
}

QStringList LearnThresholdLevels() { return LearnThresholdItems(); }

void ApplyMediaPageOwnedLists(MediaPageState& s, const MediaPageEnv& env) { Load(s.clientCode, env.clientCodeList); }

// Has to run before ReadCommonPage2: ShowListValue can select only among items already loaded, and
// loading after a read would clear the selections it made.
void ApplyMediaModelLists(MediaPageState& s, const MediaPageEnv& env) {
  ApplyMediaPageOwnedLists(s, env);
  Load(s.printMode, env.printMethodList);
  Load(s.riband, env.ribandList);
  Load(s.detectionSwitch, env.detectionSwitchList);
  Load(s.positioningMode, env.positioningModeList);
  Load(s.labelSwitch, env.labelSwitchList);
  Load(s.repeatLastLabel, env.repeatLastLabelList);
  Load(s.rotation, env.rotationList);
  Load(s.connectType, env.connectTypeList);
  Load(s.sensorGear, env.sensorGearList);
}

// Without a device it returns silently, with no box. Otherwise a std::exception thrown while
// opening, converting or sending ends in the handler's box rather than reaching the caller.
void page2HeightSet(const EditField& printHeight, bool ticked, const QString& label, const PageEnv& env) {
  if (env.device == nullptr) return;
  printer::PrinterDevice& device = *env.device;
  try {
    device.OpenIfClosed(true);
    QStringList failed;
    // Unlike the page's writer, which skips an empty print length, an empty edit is an error here.
    // It throws before a plan exists, so nothing is sent and the handler closes the port.
    if (ticked && env.ModeOne() && env.Media().printHeight) {
      QString dots;
      if (!BbB(printHeight.text.trimmed(), dots, env.length) || dots.isEmpty())
        throw std::invalid_argument(NotWholeNumberText(printHeight.text.trimmed()).toStdString());
      WritePlan plan;
      plan.SetVal(printer::CmdName_print_height, dots, label);
      failed = SendPlan(plan);
    }
    // The port is closed before the outcome is told, here as in the handler.
    device.CloseIfOpen(true);
    if (!failed.isEmpty()) {
      // Each failed entry follows the error text on its own line, so two failures add two lines.
      env.Tell(core::Notice::Error(QStringLiteral("_Err_WriteData"))
                   .ThenLiteral(QStringLiteral("\r\n") + failed.join(QStringLiteral("\r\n"))));
      return;
    }
    env.Tell(core::Notice::Info(kMessageTitle, QStringLiteral("Lang_Word_Set"))
                 .Then(QStringLiteral("Lang_Word_Success"))
                 .Then(QStringLiteral("Lang_Word_Exclamation")));
  } catch (const std::exception& e) {
    // The exception may come from the opening itself or from a later step, so the close is the
    // conditional one.
    device.CloseIfOpen(true);
    env.Tell(core::Notice::Info(kMessageTitle, QStringLiteral("Lang_Word_BreakDown"))
                 .ThenLiteral(QStringLiteral(" ") + QString::fromStdString(e.what()) +
                              QStringLiteral(" (ERRNO:20200303_100101)")));
  }
}

}  // namespace config
