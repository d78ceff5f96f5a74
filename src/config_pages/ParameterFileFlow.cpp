/*
 * Moves the values of the configuration pages to and from disk, both as a parameter file the user
 * picks and as stored defaults of a model. A save collects the controls into a map by control
 * name, settles whether passwords may go along, and hands the map to the writer. A load runs the
 * other way: the source is read and checked as a whole, entries that must not touch the pages are
 * removed from the map, and only the rest reaches the controls. Pages, unit, defaults and hooks
 * arrive as pointers in the flow and may be null, so each is tested before use.
 */
#include "config_pages/ParameterFileFlow.h"

#include <optional>

#include "config_pages/DefaultSettings.h"
#include "config_pages/LangTexts.h"
#include "config_pages/LengthUnit.h"
#include "config_pages/PageRegistry.h"
#include "config_pages/ParamFileKeys.h"
#include "config_pages/ParameterFile.h"
#include "config_pages/PrinterResolution.h"
#include "core/BoxCaptions.h"
#include "core/Notice.h"
#include "core/SaveFileNames.h"
#include "platform/DialogRequests.h"

namespace config {
namespace {

const QString kFilter = QStringLiteral("(*.prt)");
// The spelling here is the one the unit object holds; the file writes "inch" in lower case, so the
// two sets of constants cannot be swapped.
const QString kInchUnit = QStringLiteral("Inch");
const QString kMmUnit = QStringLiteral("mm");
const QString kLoadLastReadQuestion = QStringLiteral("是否载入上次读取的信息？");

// The key's text, or the fallback when the language has none.
core::TextPiece Text(const char* key, const char* fallback) {
  const QString name = QString::fromLatin1(key);
  if (LangText(name).isEmpty()) return core::TextPiece::Literal(QString::fromLatin1(fallback));
  return core::TextPiece::Key(name);
}

// The general sentence comes first and the specific reason follows on its own line, so Why must
// already be readable text.
void ShowFailure(const PageFlow& flow, const char* key, const char* fallback, const QString& why) {
  core::Notice failure = core::Notice::ErrorLiteral({});
  failure.text = {Text(key, fallback), core::TextPiece::Literal(QStringLiteral("\r\n") + why)};
  flow.Facts().Tell(failure);
}

// Taken from the key table on each call, so a password key added there is covered by the asking,
// the blanking and the keeping below.
QStringList PasswordControls() {
  QStringList controls;
  for (const ParamKey& key : ParameterFileKeys())
    if (IsPasswordKey(key)) controls << key.control;
  return controls;
}

// A control missing from the map reads as an empty string and so counts as holding no password.
bool HoldsPassword(const ControlValues& values) {
  for (const QString& control : PasswordControls())
    if (!values.value(control).isEmpty()) return true;
  return false;
}

void BlankPasswords(ControlValues& values) {
  for (const QString& control : PasswordControls()) values.insert(control, QString());
}

// A password the file leaves empty keeps what its edit holds.
void KeepEmptyPasswords(ControlValues& values) {
  // The reader also enters an empty string for a text key the file lacks. Removing the entry,
  // rather than leaving it empty, is what keeps it away from the edit.
  for (const QString& control : PasswordControls())
    if (values.value(control).isEmpty()) values.remove(control);
}

bool PasswordsIntoFileAgreed(const PageFlow& flow) {
  core::Notice question;
  question.box = core::NoticeBox::YesNo;
  question.title = core::TextPiece::Key(QStringLiteral("_MSG_Title_Warn"));
  question.text = {
      Text("ParamFile_SavePasswords", "The file would hold the passwords as plain text. Save the passwords in it?")};
  return flow.Facts().Ask(question);
}

// The file a save writes: the chosen name with the extension ".prt".
std::optional<QString> SavePath(const PageFlow& flow, const QString& chosen) {
  // No path means the save ends before the pages are read or the password question is asked.
  return core::SaveFilePath(chosen, QStringLiteral(".prt"), core::ExtensionRule::Replace, LangText,
                            [&flow](const core::Notice& question) { return flow.Facts().Ask(question); });
}

QString ChosenPath(const PageFlow& flow, platform::FileRequest::Kind kind) {
  core::FileChoice choice;
  choice.request.kind = kind;
  choice.request.filter = kFilter;
  const QStringList chosen = flow.Facts().Choose(choice);
  return chosen.isEmpty() ? QString() : chosen.front();
}

// The hook takes precedence; the unit's name is set directly only without one.
void ShowUnit(const PageFlow& flow, bool inch) {
  if (flow.hooks != nullptr && flow.hooks->showLengthUnit) flow.hooks->showLengthUnit(inch);
  else if (flow.unit != nullptr) flow.unit->SetName(inch ? kInchUnit : kMmUnit);
}

// What the lists are built for now: the key protocol's items (1) or the text
// protocol's (2), and the resolution the program knows.
int ListMode(const PageEnv& facts) { return facts.KeyRule() ? 1 : 2; }
// With no resolution object 203 stands in, both when a file is saved and when a loaded one is
// compared.
int ListDpi(const PageEnv& facts) { return facts.resolution != nullptr ? facts.resolution->Get().dpi : 203; }

// A file keeps item numbers of lists built for its printer's protocol mode and
// resolution. Where those differ here, the same number is another item (a
// tear-off mode would be written as the cutter): such a choice is left out of
// Values, and its row's caption returned.
QStringList LeaveOtherSetupChoices(const ParameterFileData& file, const PageEnv& facts, ControlValues& values) {
  QStringList left;
  for (const SetupDependentChoice& choice : SetupDependentChoices()) {
    // A file saved with mode 2 and loaded where ListMode gives 1 loses its cmbZPrintMode entry;
    // one with "_Dpi" 300 loses cmbPrintSpeed where 203 is in use. A file without these keys has
    // mode 0 and an empty resolution, which count as no difference, so its choices are kept.
    const bool differs = choice.followsMode ? file.protocolMode > 0 && file.protocolMode != ListMode(facts)
                                            : !file.dpi.isEmpty() && file.dpi.toInt() != ListDpi(facts);
    // A removal count of 0 means the file gave no value for this choice, so there is nothing to
    // report to the user.
    if (!differs || values.remove(choice.control) == 0) continue;
    const QString caption = LangText(choice.label);
    left << (caption.isEmpty() ? choice.label : caption);
  }
  return left;
}

void TellChoicesLeft(const PageFlow& flow, const QStringList& left) {
  core::Notice notice = core::Notice::InfoLiteral(QStringLiteral("_MSG_Title_Message"), {});
  notice.text = {Text("ParamFile_ChoicesLeft",
                      "These choices were left as they were: the file comes from a printer in another protocol mode "
                      "or at another resolution, where their item numbers mean other items."),
                 core::TextPiece::Literal(QStringLiteral("\r\n") + left.join(QStringLiteral("\r\n")))};
  flow.Facts().Tell(notice);
}

// Without pages the map is empty, and the file writer then puts "-1" for choices and empty text
// for edits.
ControlValues SaveControls(const PageFlow& flow) {
  return flow.pages != nullptr ? SavePageControls(*flow.pages) : ControlValues{};
}

void LoadControls(const PageFlow& flow, const ControlValues& values) {
  if (flow.pages != nullptr) LoadPageControls(*flow.pages, values);
}

core::Notice LoadLastReadQuestion() {
  core::Notice question = core::Notice::FormLiteral(kLoadLastReadQuestion, core::kMsgFormHeight, core::kMsgFormWidth);
  question.box = core::NoticeBox::FormAsk;
  return question;
}

}  // namespace

void SaveParameterFile(const PageFlow& flow) {
  const QString chosen = ChosenPath(flow, platform::FileRequest::Kind::Save);
  if (chosen.isEmpty()) return;
  const std::optional<QString> savePath = SavePath(flow, chosen);
  if (!savePath) return;
  const QString& path = *savePath;
  // Model, mode and resolution are taken from this one copy, so the three describe the same state.
  const PageEnv facts = flow.Facts();
  ParameterFileData data;
  data.model = facts.Model().Names().entry;
  data.protocolMode = ListMode(facts);
  data.dpi = QString::number(ListDpi(facts));
  data.inch = flow.unit != nullptr && flow.unit->Name() == kInchUnit;
  data.values = SaveControls(flow);
  // The question appears only when some password is filled in. A refusal still writes the file,
  // with the passwords blank; consent also makes the file readable by its owner only.
  const bool withPasswords = HoldsPassword(data.values) && PasswordsIntoFileAgreed(flow);
  if (!withPasswords) BlankPasswords(data.values);
  QString error;
  if (!WriteParameterFile(path, data, &error, withPasswords))
    ShowFailure(flow, "ParamFile_NotSaved", "The parameter file was not saved.", error);
}

void LoadParameterFile(const PageFlow& flow, const std::function<void()>& enableSet) {
  const QString path = ChosenPath(flow, platform::FileRequest::Kind::Open);
  if (path.isEmpty()) return;
  // Runs before the file is read, so it takes effect even when the file turns out bad or belongs
  // to another model.
  if (enableSet) enableSet();
  ParameterFileRead read = ReadParameterFile(path, flow.Facts().Model().Names().entry);
  switch (read.outcome) {
    case ParameterFileRead::Outcome::OtherModel:
      flow.Facts().Tell(core::Notice::Plain(QStringLiteral("PrintCfgSame")));
      return;
    case ParameterFileRead::Outcome::Bad:
      ShowFailure(flow, "ParamFile_NotLoaded", "The parameter file was not loaded; nothing was changed.", read.problem);
      return;
    case ParameterFileRead::Outcome::Loaded: break;
  }
  // The unit is switched ahead of the values, so that the file's numbers are the last thing put
  // into the edits.
  if (read.unit) ShowUnit(flow, *read.unit);
  KeepEmptyPasswords(read.data.values);
  // The same data is passed as the file and as the map to trim; this works because the function
  // reads only the mode and resolution from the first.
  const QStringList left = LeaveOtherSetupChoices(read.data, flow.Facts(), read.data.values);
  LoadControls(flow, read.data.values);
  if (!left.isEmpty()) TellChoicesLeft(flow, left);
}

void SaveDefaultSettings(const PageFlow& flow, const QString& model) {
  if (flow.defaults == nullptr) return;
  ControlValues values = SaveControls(flow);
  DefaultSettings& defaults = *flow.defaults;
  if (HoldsPassword(values)) {
    // The answer is kept in the defaults object, yes or no, so later saves do not ask again,
    // unlike a parameter file save, which asks each time.
    if (!defaults.passwordsAllowed) defaults.passwordsAllowed = PasswordsIntoFileAgreed(flow);
    if (!*defaults.passwordsAllowed) BlankPasswords(values);
  }
  QString error;
  if (!defaults.Save(model, values, &error))
    ShowFailure(flow, "DefaultSettings_NotSaved", "The defaults of the model were not saved.", error);
}

void LoadDefaultSettings(const PageFlow& flow, const QString& model) {
  if (flow.defaults == nullptr) return;
  DefaultSettings::Loaded loaded = flow.defaults->Load(model);
  switch (loaded.outcome) {
    // A model with no stored defaults is an ordinary case and passes without a message.
    case DefaultSettings::Loaded::Outcome::None: return;
    case DefaultSettings::Loaded::Outcome::Bad:
      ShowFailure(flow, "DefaultSettings_NotLoaded", "The defaults of the model were not loaded; nothing was changed.",
                  loaded.problem);
      return;
    case DefaultSettings::Loaded::Outcome::Loaded: break;
  }
  KeepEmptyPasswords(loaded.values);
  LoadControls(flow, loaded.values);
}

void LoadDefaultSettingsAtModelApply(const PageFlow& flow, const QString& model) {
  if (flow.defaults == nullptr) return;
  if (flow.Facts().debugMode) {
    DefaultSettings& defaults = *flow.defaults;
    // An empty optional means not asked yet. A refusal is stored as well, so later applies return
    // without loading; outside debug mode the defaults load with no question.
    if (!defaults.loadAtModelApply)
      defaults.loadAtModelApply = flow.Facts().Ask(LoadLastReadQuestion());
    if (!*defaults.loadAtModelApply) return;
  }
  LoadDefaultSettings(flow, model);
}

}  // namespace config
