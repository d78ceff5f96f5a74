/*
 * Loads a companion shared library at run time and calls its exports through a table of function
 * pointers. Bind resolves the names into Entries; the wrappers fetch their slot through Entry,
 * cast it to the export's signature, turn Qt values into raw buffers and back, and fall back to a
 * default when the slot is null. Texts go in straight from the QString (Direct) or through a
 * fixed-size copy (InText) and come back through OutText. Bind has to precede any call meant to
 * reach the library, callback registration included, and the pointers are valid only until Unload.
 */
#include "core/CommandsLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <algorithm>
#include <vector>

namespace core {

namespace {

// Lookup order of the exports; the index of a name is its slot in Entries::fn.
enum EntryIndex : int {
  kCmdsInit, kCmdsUnInit, kCmn_GetHexadecimalStrNum, kCmn_HexadecimalStrToBytes, kCmn_BytesToStrByCharUntilZero,
  kCmds_SetPrinterDefName, kCmds_SetPrinterBasName, kCmds_SetToolType, kCmds_SetOemCo, kCmds_TrySetAppToReady,
  kCmds_GetAppIsReady, kCmds_TransformPrtName, kCmds_TransformPrtMapModel, kCmds_SetIsDebug, kCmds_SetBaseDbgPath,
  kCmds_SetLogFile, kCmds_DoTest, kCmds_GetPrtFirmwareLastOutputInfo, kCmds_GetPermissionByNo, kCmds_RegIoIsPortOpen,
  kCmds_RegIoOpenPort, kCmds_RegIoClosePort, kCmds_RegIoWriteData, kCmds_RegIoReadData, kCmds_RegIoReadBuf,
  kCmds_RegIoReadDataEOF, kCmds_RegIoReadBufEOF, kCmds_IsPortOpen, kCmds_OpenPort, kCmds_ClosePort, kCmds_WriteData,
  kCmds_ReadData, kCmds_ReadBuf, kCmds_ReadDataEOF, kCmds_ReadBufEOF, kCmds_PrtDown_FontLib_font_download,
  kCmds_PrtDown_FontLib_font_download__Stop, kCmds_RegCommunicationED, kEntryCount
};

// Keep this in the order of EntryIndex: a swapped pair would call an export through the wrong
// signature. One name too few still compiles and leaves a null pointer in the last slot.
constexpr std::array<const char*, kEntryCount> kEntryNames = {
    "CmdsInit", "CmdsUnInit", "Cmn_GetHexadecimalStrNum", "Cmn_HexadecimalStrToBytes",
    "Cmn_BytesToStrByCharUntilZero", "Cmds_SetPrinterDefName", "Cmds_SetPrinterBasName", "Cmds_SetToolType",
    "Cmds_SetOemCo", "Cmds_TrySetAppToReady", "Cmds_GetAppIsReady", "Cmds_TransformPrtName",
    "Cmds_TransformPrtMapModel", "Cmds_SetIsDebug", "Cmds_SetBaseDbgPath", "Cmds_SetLogFile", "Cmds_DoTest",
    "Cmds_GetPrtFirmwareLastOutputInfo", "Cmds_GetPermissionByNo", "Cmds_RegIoIsPortOpen", "Cmds_RegIoOpenPort",
    "Cmds_RegIoClosePort", "Cmds_RegIoWriteData", "Cmds_RegIoReadData", "Cmds_RegIoReadBuf",
    "Cmds_RegIoReadDataEOF", "Cmds_RegIoReadBufEOF", "Cmds_IsPortOpen", "Cmds_OpenPort", "Cmds_ClosePort",
    "Cmds_WriteData", "Cmds_ReadData", "Cmds_ReadBuf", "Cmds_ReadDataEOF", "Cmds_ReadBufEOF",
    "Cmds_PrtDown_FontLib_font_download", "Cmds_PrtDown_FontLib_font_download__Stop", "Cmds_RegCommunicationED"};

// The library expects "direct" texts as plain zero-terminated UTF-16.
const char16_t* Direct(const QString& text) { return reinterpret_cast<const char16_t*>(text.utf16()); }

// An input copied into a zero-filled buffer of the library's size. A longer
// text is cut so that the terminator still fits, never inside a surrogate pair.
class InText {
 public:
  explicit InText(const QString& text) {
    // One unit is kept back for the terminator: with a 255-unit buffer, a text of 300 units is cut
    // to 254, or to 253 if the last one kept would be the first half of a surrogate pair.
    qsizetype n = std::min<qsizetype>(text.size(), kCmdsTextBuffer - 1);
    if (n > 0 && text.at(n - 1).isHighSurrogate()) --n;
    std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), n, buf_.begin());
  }
  const char16_t* data() const { return buf_.data(); }

 private:
  std::array<char16_t, kCmdsTextBuffer> buf_{};
};

// An output buffer, zero-filled before the call and read back up to its
// terminator, never past its end (a library that fills it to the brim is cut there).
class OutText {
 public:
  // A size of 0 or less still gives one zero unit, so data() points at a valid empty text.
  explicit OutText(int size = kCmdsTextBuffer) : buf_(static_cast<size_t>(std::max(size, 1)), u'\0') {}
  char16_t* data() { return buf_.data(); }
  QString Text() const {
    // Without a terminator, find returns end() and the whole buffer is taken; passing the length
    // keeps fromUtf16 from searching for a zero itself.
    const auto end = std::find(buf_.begin(), buf_.end(), u'\0');
    return QString::fromUtf16(buf_.data(), end - buf_.begin());
  }

 private:
  std::vector<char16_t> buf_;
};

}  // namespace

// The pointers are valid only while the library is loaded, so the two are kept together; a null
// entries_ means unbound.
struct CommandsLibrary::Entries {
  QLibrary library;
  std::array<QFunctionPointer, kEntryCount> fn{};
};

template <typename Fn>
Fn CommandsLibrary::Entry(int index) const {
  // Null both when nothing is bound and when the export was not found, so one test covers both.
  // The cast is unchecked: Fn must match the export named at that index, and index must be an
  // EntryIndex below kEntryCount.
  return entries_ ? reinterpret_cast<Fn>(entries_->fn[index]) : nullptr;
}

CommandsLibrary::CommandsLibrary() = default;
// Defined here, where Entries is a complete type, as unique_ptr needs that to delete it.
CommandsLibrary::~CommandsLibrary() { Unload(); }

bool CommandsLibrary::Bind(const QString& libraryPath) {
  // The old library goes first, so a Bind that fails leaves the object unbound, not on the
  // previous library.
  Unload();
  // Only the file at this absolute path may be loaded: never a search path or the current folder.
  if (!QDir::isAbsolutePath(libraryPath) || !QFileInfo(libraryPath).isFile()) return false;
  auto entries = std::make_unique<Entries>();
  entries->library.setFileName(QFileInfo(libraryPath).absoluteFilePath());
  if (!entries->library.load()) return false;
  // A name that is not found leaves a null slot and does not fail the Bind; only the wrapper for
  // that export falls back to its default.
  for (int i = 0; i < kEntryCount; ++i) entries->fn[i] = entries->library.resolve(kEntryNames[i]);
  // Published only once the table is full, so a failed load never shows up as bound.
  entries_ = std::move(entries);
  return true;
}

// Does not call CmdsUnInit; a caller that wants it must do so first, while the slot is still
// filled. A second call returns at once.
void CommandsLibrary::Unload() {
  if (!entries_) return;
  entries_->fn.fill(nullptr);
  // Has to be explicit, before the reset: destroying a QLibrary does not unload its library.
  entries_->library.unload();
  entries_.reset();
}

bool CommandsLibrary::IsBound() const { return entries_ != nullptr; }

void CommandsLibrary::CmdsInit() {
  if (auto fn = Entry<CmdsInitFn>(kCmdsInit)) fn();
}

void CommandsLibrary::CmdsUnInit() {
  if (auto fn = Entry<CmdsUnInitFn>(kCmdsUnInit)) fn();
}

std::int32_t CommandsLibrary::Cmn_GetHexadecimalStrNum(const QString& text) {
  auto fn = Entry<Cmn_GetHexadecimalStrNumFn>(kCmn_GetHexadecimalStrNum);
  // Direct lends the QString's own characters, uncut, so the pointer is good only while text lives
  // and is not changed.
  return fn ? fn(Direct(text)) : 0;
}

QByteArray CommandsLibrary::Cmn_HexadecimalStrToBytes(const QString& text, int count) {
  auto fn = Entry<Cmn_HexadecimalStrToBytesFn>(kCmn_HexadecimalStrToBytes);
  // A missing export or a count of 0 or less gives an empty array, not zeros, so a non-empty
  // result means the call was made.
  if (!fn || count <= 0) return {};
  QByteArray bytes(count, '\0');
  fn(Direct(text), count, reinterpret_cast<std::uint8_t*>(bytes.data()), 0, count);
  return bytes;
}

QString CommandsLibrary::Cmn_BytesToStrByCharUntilZero(const QByteArray& bytes, int count) {
  auto fn = Entry<Cmn_BytesToStrByCharUntilZeroFn>(kCmn_BytesToStrByCharUntilZero);
  // Keeps the library from reading beyond the array: 20 asked of 6 bytes becomes 6, and a negative
  // count becomes 0.
  count = std::clamp(count, 0, static_cast<int>(bytes.size()));
  if (!fn) return {};
  // One unit for each byte and one for the terminator: 6 bytes get a buffer of 7.
  OutText out(count + 1);
  fn(reinterpret_cast<const std::uint8_t*>(bytes.constData()), 0, count, out.data());
  return out.Text();
}

namespace {
// The text setters share one signature, so the cast is made once here. The text goes through
// Direct and is not cut to kCmdsTextBuffer.
void CallSetText(QFunctionPointer entry, const QString& text) {
  if (entry) reinterpret_cast<Cmds_SetTextFn>(entry)(Direct(text));
}
}  // namespace

void CommandsLibrary::Cmds_SetPrinterDefName(const QString& name) {
  CallSetText(Entry<QFunctionPointer>(kCmds_SetPrinterDefName), name);
}
void CommandsLibrary::Cmds_SetPrinterBasName(const QString& name) {
  CallSetText(Entry<QFunctionPointer>(kCmds_SetPrinterBasName), name);
}
void CommandsLibrary::Cmds_SetToolType(const QString& text) {
  CallSetText(Entry<QFunctionPointer>(kCmds_SetToolType), text);
}
void CommandsLibrary::Cmds_SetOemCo(const QString& text) { CallSetText(Entry<QFunctionPointer>(kCmds_SetOemCo), text); }
void CommandsLibrary::Cmds_SetBaseDbgPath(const QString& path) {
  CallSetText(Entry<QFunctionPointer>(kCmds_SetBaseDbgPath), path);
}
void CommandsLibrary::Cmds_SetLogFile(const QString& path) {
  CallSetText(Entry<QFunctionPointer>(kCmds_SetLogFile), path);
}

void CommandsLibrary::Cmds_TrySetAppToReady() {
  if (auto fn = Entry<Cmds_TrySetAppToReadyFn>(kCmds_TrySetAppToReady)) fn();
}

bool CommandsLibrary::Cmds_GetAppIsReady() {
  auto fn = Entry<Cmds_GetAppIsReadyFn>(kCmds_GetAppIsReady);
  return fn && fn() != 0;
}

void CommandsLibrary::Cmds_TransformPrtName(const QString& name, bool& ok, QString& mapped) {
  ok = false;
  mapped.clear();
  auto fn = Entry<Cmds_TransformPrtNameFn>(kCmds_TransformPrtName);
  if (!fn) return;
  const InText in(name);
  OutText out;
  ok = fn(in.data(), out.data()) != 0;
  // Filled from the buffer even when the library reports failure, so test ok before using it.
  mapped = out.Text();
}

void CommandsLibrary::Cmds_SetIsDebug(bool debug) {
  if (auto fn = Entry<Cmds_SetIsDebugFn>(kCmds_SetIsDebug)) fn(debug ? 1 : 0);
}

bool CommandsLibrary::Cmds_GetPrtFirmwareLastOutputInfo(const QString& serviceUrl, const QString& printerName,
                                                     std::array<QString, 5>& outputs) {
  // Cleared before the lookup, so a missing export leaves no texts from an earlier query.
  for (QString& text : outputs) text.clear();
  auto fn = Entry<Cmds_GetPrtFirmwareLastOutputInfoFn>(kCmds_GetPrtFirmwareLastOutputInfo);
  if (!fn) return false;
  const InText url(serviceUrl), name(printerName);
  std::array<OutText, 4> shortOut;
  // The fifth text has its own, larger size; the other four use the default kCmdsTextBuffer. All
  // five are copied out whatever the result.
  OutText longOut(kCmdsLongTextBuffer);
  const bool ok = fn(url.data(), name.data(), shortOut[0].data(), shortOut[1].data(), shortOut[2].data(),
                     shortOut[3].data(), longOut.data()) != 0;
  for (int i = 0; i < 4; ++i) outputs[i] = shortOut[i].Text();
  outputs[4] = longOut.Text();
  return ok;
}

std::int32_t CommandsLibrary::GetPermissionByNo(const QString& number) {
  auto fn = Entry<Cmds_GetPermissionByNoFn>(kCmds_GetPermissionByNo);
  if (!fn) return 0;
  const InText in(number);
  // flag and out only give the library somewhere to write; their contents are dropped and the
  // return value alone is the answer.
  std::uint8_t flag = 0;
  OutText out;
  return fn(in.data(), &flag, out.data());
}

namespace {
// Callback types differ but go through one void* entry, so the compiler cannot notice a callback
// paired with the wrong slot. With a null entry the callback is forgotten, so register again after
// each Bind.
template <typename Callback>
void Register(QFunctionPointer entry, Callback callback) {
  if (entry) reinterpret_cast<Cmds_RegCallbackFn>(entry)(reinterpret_cast<void*>(callback));
}
}  // namespace

void CommandsLibrary::Cmds_RegIoIsPortOpen(IoCbIsPortOpenFn callback) {
  Register(Entry<QFunctionPointer>(kCmds_RegIoIsPortOpen), callback);
}
void CommandsLibrary::Cmds_RegIoOpenPort(IoCbOpenPortFn callback) {
  Register(Entry<QFunctionPointer>(kCmds_RegIoOpenPort), callback);
}
void CommandsLibrary::Cmds_RegIoClosePort(IoCbClosePortFn callback) {
  Register(Entry<QFunctionPointer>(kCmds_RegIoClosePort), callback);
}
void CommandsLibrary::Cmds_RegIoWriteData(IoCbWriteDataFn callback) {
  Register(Entry<QFunctionPointer>(kCmds_RegIoWriteData), callback);
}
void CommandsLibrary::Cmds_RegIoReadData(IoCbReadDataFn callback) {
  Register(Entry<QFunctionPointer>(kCmds_RegIoReadData), callback);
}
void CommandsLibrary::Cmds_RegCommunicationED(IoCbCommunicationEDFn callback) {
  Register(Entry<QFunctionPointer>(kCmds_RegCommunicationED), callback);
}

std::int32_t CommandsLibrary::Cmds_IsPortOpen() {
  auto fn = Entry<Cmds_IsPortOpenFn>(kCmds_IsPortOpen);
  // 0 may be the library's own answer or mean there was no export to ask; IsBound tells only
  // whether a library is loaded.
  return fn ? fn() : 0;
}

std::int32_t CommandsLibrary::Cmds_OpenPort(std::int32_t& status) {
  // Set before the lookup, so without the export the caller reads 0 and not an old status.
  status = 0;
  auto fn = Entry<Cmds_OpenCloseFn>(kCmds_OpenPort);
  return fn ? fn(&status) : 0;
}

std::int32_t CommandsLibrary::Cmds_ClosePort(std::int32_t& status) {
  status = 0;
  auto fn = Entry<Cmds_OpenCloseFn>(kCmds_ClosePort);
  return fn ? fn(&status) : 0;
}

std::int32_t CommandsLibrary::Cmds_WriteData(const QByteArray& data) {
  auto fn = Entry<Cmds_WriteDataFn>(kCmds_WriteData);
  return fn ? fn(reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::int32_t>(data.size()))
            : 0;
}

std::int32_t CommandsLibrary::Cmds_ReadData(QByteArray& buffer, std::int32_t& read) {
  read = 0;
  auto fn = Entry<Cmds_ReadDataFn>(kCmds_ReadData);
  if (!fn) return 0;
  const auto size = static_cast<std::int32_t>(buffer.size());
  // data() detaches a shared array first, so the library's writes do not show in other copies. The
  // caller sizes the buffer beforehand; an empty one asks for 0 bytes.
  const std::int32_t result = fn(reinterpret_cast<std::uint8_t*>(buffer.data()), size, &read);
  // The reported count is not taken on trust: for a 64-byte buffer, 80 becomes 64 and -1 becomes
  // 0. The result itself is passed on unchanged.
  read = std::clamp(read, 0, size);
  return result;
}

bool CommandsLibrary::Cmds_PrtDown_FontLib_font_download(const QString& fileName, QString& identity,
                                                      std::int32_t& num, QByteArray& bytes, std::int32_t& len) {
  identity.clear();
  num = 0;
  len = 0;
  // Replaces whatever the caller passed, even when the export is missing, so bytes has the full
  // size in every case and len tells how much of it counts.
  bytes = QByteArray(kCmdsTextBuffer, '\0');
  auto fn = Entry<Cmds_PrtDown_FontLib_font_downloadFn>(kCmds_PrtDown_FontLib_font_download);
  if (!fn) return false;
  const InText in(fileName);
  OutText out;
  const bool ok = fn(in.data(), out.data(), &num, reinterpret_cast<std::uint8_t*>(bytes.data()), &len) != 0;
  identity = out.Text();
  // Keeps len within bytes, so a caller may use it as a length there; num is passed on as the
  // library set it.
  len = std::clamp(len, 0, static_cast<std::int32_t>(kCmdsTextBuffer));
  return ok;
}

bool CommandsLibrary::Cmds_PrtDown_FontLib_font_download__Stop(const QString& identity) {
  auto fn = Entry<Cmds_PrtDown_FontLib_font_download__StopFn>(kCmds_PrtDown_FontLib_font_download__Stop);
  if (!fn) return false;
  const InText in(identity);
  // False covers both a refusal by the library and, above, a missing export.
  return fn(in.data()) != 0;
}

}  // namespace core
