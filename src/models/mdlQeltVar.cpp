/*
 * Keeps the selected printer's names, the settings file locations and the message queue in one
 * program-wide object. Its constructor prepares the files, device and queue, and connects the I/O
 * message sink last; the destructor disconnects the sink first and then takes the rest down. The
 * printer names share one mutex, while the grid layout is plain state that advances with each
 * placed control. The folder and edition are read from GlobalVar once, so GlobalVar has to be set
 * up beforehand for its values to be used.
 */
#include "models/mdlQeltVar.h"

#include <QMutexLocker>

#include "core/CommandsLibrary.h"
#include "core/SingleInstance.h"
#include "core/Startup.h"
#include "core/mdlConstLangVar.h"
#include "core/mdlFunction.h"
#include "core/mdlGlobalVar.h"
#include "catalog/FeatureFlags.h"
#include "models/editions/Edition.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "printer_io/PortCallbacks.h"

TQeltVar* QeltVar = nullptr;

void CreateQeltVar() { CreateSingle(QeltVar); }
void FreeQeltVar() { FreeSingle(QeltVar); }

namespace {
constexpr auto kMsgQueueMutexName = "CED_Mutex_EAB51DB13819401C8A286A5ACFB36558";
}  // namespace

TQeltVar::TQeltVar() {
  appFolder_ = GlobalVar != nullptr ? GlobalVar->AppFolder : platform::paths::ProgramDir();
  // Borrowed, not owned: the destructor leaves it alone. It may be null, in which case the model
  // list comes from the language file.
  edition_ = GlobalVar != nullptr ? GlobalVar->OemEdition : nullptr;
  // Files the program writes live in the per-user folders; DefaultSettings.ini
  // is shipped per-model data beside the program.
  DefaultSettingsFile = ProgramFile(QStringLiteral("DefaultSettings.ini"));
  PrtInfoFile = ConfigFile(QStringLiteral("PrtInfo.ini"));
  // Takes no argument, so the path member is assigned first; the same order holds for the other
  // Ensure calls.
  EnsurePrtInfoFile();
  UserCfgFile = ConfigFile(QStringLiteral("PrtConfig_User.ini"));
  EnsureUserCfgFile();
  ZHeadCloseListFile = QStringLiteral("PrinterList_ZHeadClose.txt");
  SysPmSection = QStringLiteral("SysPm");
  LastSelPrtNameKey = QStringLiteral("LastSelPrtName");
  FwServiceUrlKey = QStringLiteral("PFwVServiceUrlAddr");
  CheckFwVerWhenRunKey = QStringLiteral("CheckPrtFwVerWhenRun");
  CheckFwVerWhenSelPrtKey = QStringLiteral("CheckPrtFwVerWhenSelPrt");
  LastPortSection = QStringLiteral("SysPm_LastPrtPort");
  SysPmFile = SettingsDir() + QStringLiteral("PrtConfig_SysPm.ini");
  EnsureSysPmFile();
  InitSysPmDefaults();
  DevPrt = std::make_unique<printer::PrinterDevice>();
  // One empty entry keeps index 0 valid until the real modes are built.
  PrintModeValues = {QString()};
  PrintModeCaptions = {QString()};
  ResetGridLayout();
  Is1Section = QStringLiteral("__Is1");
  Is1DateKey = QStringLiteral("__Is1Date");
  DevOverrideSection = QStringLiteral("T1");
  DefPrtKey = QStringLiteral("DefPrt");
  DefLangIdKey = QStringLiteral("DefLangID");
  OtaDelayKey = QStringLiteral("DownFirmwareOtaDelay");
  OpenPortSection = QStringLiteral("PrtInfo_OpenPort");
  OpenPortResKey = QStringLiteral("OpenPortRes");
  PrtNameSection = QStringLiteral("PrtInfo_PrtName");
  PrtNameResKey = QStringLiteral("Get_PrtName_Res");
  const QString first = FirstArgument();
  // Only the first argument counts and its case must match, so at most one mode is on; "-factory"
  // sets neither.
  FactoryMode = first == QLatin1String("-Factory");
  AgentMode = first == QLatin1String("-Agent");
  CreateMsgQueue();
  msgQueueLock_ = std::make_unique<platform::NamedLock>(QString::fromLatin1(kMsgQueueMutexName), true);
  // The sink captures this and posts into the queue, so it is connected only once the queue and
  // its lock exist.
  printer::SetIoMessageSink([this](const TTypCEDMsg& m) {
    PostMsg(m.Num1, m.Num2, m.Num3, m.Num4, m.Text1, m.Text2, m.Text3, m.Text4, m.Text5, m.Text6, m.Text7);
  });
}

TQeltVar::~TQeltVar() {
  // Disconnected before anything is torn down, since a message arriving later would reach a queue
  // that is being freed.
  printer::SetIoMessageSink(nullptr);
  DevPrt.reset();
  delete Byte2StrForm;
  Byte2StrForm = nullptr;
  PrintModeValues.clear();
  PrintModeCaptions.clear();
  ClearMsgQueue();
  FreeMsgQueue();
  // The lock outlives the two queue calls above.
  msgQueueLock_.reset();
}

// The parts are joined without a separator, so the folder text must already end in one.
QString TQeltVar::ProgramFile(const QString& name) const { return appFolder_ + name; }

QString TQeltVar::ConfigFile(const QString& name) {
  const QString dir = platform::paths::UserConfigDir();
  // The folder is ensured on each call, so a caller can create the file straight away.
  platform::paths::EnsurePrivateDir(dir);
  return dir + name;
}

// The lock covers this one name only. A reader running between two setters can see the new name
// beside the old base name.
void TQeltVar::SetPrtName(const QString& name) {
  QMutexLocker lock(&namesMutex_);
  prtName_ = name;
}

void TQeltVar::SetPrtBasName(const QString& name) {
  QMutexLocker lock(&namesMutex_);
  prtBasName_ = name;
}

void TQeltVar::SetPrtDefName(const QString& name) {
  QMutexLocker lock(&namesMutex_);
  prtDefName_ = name;
}

void TQeltVar::SetCurPrtDefName(const QString& name) {
  QMutexLocker lock(&namesMutex_);
  curPrtDefName_ = name;
}

// The returned copy is made while the lock is still held, so a concurrent setter can't disturb it.
QString TQeltVar::GetPrtName() const {
  QMutexLocker lock(&namesMutex_);
  return prtName_;
}

QString TQeltVar::GetPrtBasName() const {
  QMutexLocker lock(&namesMutex_);
  return prtBasName_;
}

QString TQeltVar::GetPrtDefName() const {
  QMutexLocker lock(&namesMutex_);
  return prtDefName_;
}

QString TQeltVar::GetCurPrtDefName() const {
  QMutexLocker lock(&namesMutex_);
  return curPrtDefName_;
}

bool TQeltVar::HasFtn(const QString& key, QString* list) const { return catalog::FtnLookupCur(key, list); }

bool TQeltVar::HasFtnForModel(const QString& key, const QString& model, QString* list) const {
  return catalog::FtnLookup(key, model, list);
}

void TQeltVar::ResetReadFlags() {
  CommonReadFlag = 0;
  DplReadFlag = 0;
}

QString TQeltVar::ReadLangText(const QString& fileName, const QString& section, const QString& key) const {
  if (ConstLangV != nullptr) return ConstLangV->ReadLangString(fileName, section, key);
  return platform::IniRead(ProgramFile(fileName), section, key);
}

// HasModelList decides whether the edition's text is returned, UseModelList which text is split.
// With UseModelList 1 and HasModelList 0 the split text is empty, even if the language file names
// models.
void TQeltVar::LoadPrinterModelList(QStringList& list, QString& langList, QString& editionList) const {
  langList = ReadLangText(QStringLiteral("UtilityLanguage.ini"), QStringLiteral("Global"), QStringLiteral("_PrinterList"));
  editionList = edition_ != nullptr && edition_->HasModelList == 1 ? edition_->ModelList : QString();
  const bool useEdition = edition_ != nullptr && edition_->UseModelList == 1;
  list << SplitString(useEdition ? editionList : langList, QStringLiteral(","));
}

bool TQeltVar::IsLetterOrDigitKey(QChar key) {
  const char16_t c = key.unicode();
  // Code 8 is backspace; refusing it would stop the user from erasing. Letters outside ASCII are
  // refused.
  return c == 8 || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool TQeltVar::IsHexKey(QChar key) {
  const char16_t c = key.unicode();
  return c == 8 || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// Refuses only these four characters, which have a role in INI syntax; everything else passes,
// backspace included.
bool TQeltVar::IsNameChar(QChar key) { return key != u'"' && key != u';' && key != u'[' && key != u']'; }

// Captions start out empty and must be filled before this lookup means anything. An unknown
// caption gives an empty value.
QString TQeltVar::BtSimplePairingCaptionToValue(const QString& caption) const {
  const TBtSwitchPair& pair = BtSwitchPairs[0];
  for (int i = 0; i < 2; ++i)
    if (pair.Captions[i] == caption) return pair.Values[i];
  return {};
}

QString TQeltVar::BtSimplePairingValueToCaption(const QString& value) const {
  const TBtSwitchPair& pair = BtSwitchPairs[0];
  for (int i = 0; i < 2; ++i)
    if (pair.Values[i] == value) return pair.Captions[i];
  return {};
}

// Needed before laying out another dialog, because Count otherwise carries on from the previous
// one.
void TQeltVar::ResetGridLayout() { GridLayout = TGridLayout{}; }

// Fills rows from left to right. With the default layout and 100 by 20 controls, the fifth call
// has Count 4, so column 1 and row 1: x = 6 + 106 = 112, y = 26 + 6 = 32.
QPoint TQeltVar::PlaceInGrid(const QSize& controlSize) {
  TGridLayout& g = GridLayout;
  const int col = g.Count % g.Cols;
  // Columns are spaced by the horizontal margin; HorzGap takes no part.
  const QPoint at(g.HorzMargin + col * (controlSize.width() + g.HorzMargin),
                  (g.Count / g.Cols) * (controlSize.height() + g.VertGap) + g.TopMargin);
  ++g.Count;
  // Rounds up so that a part-filled row counts: five controls in three columns make two rows.
  g.Rows = g.Count / g.Cols + (g.Count % g.Cols != 0 ? 1 : 0);
  // The column the next control will take; 0 means the last row is full.
  g.LastCol = g.Count % g.Cols;
  return at;
}

void TQeltVar::RegisterIoCallbacks() {
  if (GlobalVar == nullptr) return;
  CommandsLibrary& cmds = GlobalVar->Cmds();
  cmds.Cmds_RegCommunicationED(printer::IoCbCommunicationED);
  cmds.Cmds_RegIoIsPortOpen(printer::IoCbIsPortOpen);
  cmds.Cmds_RegIoOpenPort(printer::IoCbOpenPort);
  cmds.Cmds_RegIoClosePort(printer::IoCbClosePort);
  cmds.Cmds_RegIoWriteData(printer::IoCbWriteData);
  cmds.Cmds_RegIoReadData(printer::IoCbReadData);
}

// Sends one fixed query and reads the answer, purely to exercise the port in debug mode; no result
// reaches the caller.
void TQeltVar::DebugProbeVersion() {
  if (GlobalVar == nullptr || !GlobalVar->DebugMode) return;
  CommandsLibrary& cmds = GlobalVar->Cmds();
  cmds.Cmds_IsPortOpen();
  std::int32_t status = 0;
  cmds.Cmds_OpenPort(status);
  const QString hex = QStringLiteral("1b 1c 26 20 56 31 20 67 65 74 76 61 6c 20 22 76 65 72 73 69 6f 6e 22 0d 0a");
  const QByteArray line = cmds.Cmn_HexadecimalStrToBytes(hex, cmds.Cmn_GetHexadecimalStrNum(hex));
  cmds.Cmds_WriteData(line);
  constexpr int kReplyBytes = 9;
  // The reply buffer gets its full size before the read, and the count read back limits the
  // conversion to text.
  QByteArray reply(kReplyBytes, '\0');
  std::int32_t read = 0;
  cmds.Cmds_ReadData(reply, read);
  cmds.Cmn_BytesToStrByCharUntilZero(reply, read);  // the reply is not kept
  // The wrappers never throw, so the port is always closed here.
  cmds.Cmds_ClosePort(status);
}
