// A stand-in for the companion command library, built as a shared object for
// the binding tests. It records every call with its texts, answers from values
// the test sets through the Fake_* exports, and checks the buffers it is given.
// Built twice: complete, and with FAKE_PARTIAL only a few entry points.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/PrtCommandsApi.h"

// C linkage keeps the names unmangled for lookup by name, and default visibility exports them even
// in a build that hides symbols.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Entries end in ";" and pile up until Fake_Reset. Like the other globals here it lives as long as
// the loaded library, so one test's values reach the next unless they are reset.
std::string g_log;
std::int32_t g_permission = 0;
bool g_fillToBrim = false;
std::u16string g_latestFirmware = u"9.8.7";
NvBool g_latestFirmwareResult = 1;
IoCbIsPortOpenFn g_isPortOpen = nullptr;
IoCbCommunicationEDFn g_communication = nullptr;
int g_fontLibScript = 0;

std::u16string FromBuf(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

// Turns each UTF-16 unit outside ASCII into one "?", so a character stored as a surrogate pair
// logs as two. The partial build compiles its callers out, hence maybe_unused.
[[maybe_unused]] std::string Utf8(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

void Log(const std::string& entry) { g_log += entry + ";"; }

// Tells whether the caller cleared its buffer before the call. It reads all size characters, so
// the buffer must really be that long.
bool AllZero(const char16_t* buf, int size) { return std::all_of(buf, buf + size, [](char16_t c) { return c == 0; }); }

// Writes an answer into an output buffer of Size characters, or fills it to the
// brim without a terminator when the test asks for it.
void Answer(char16_t* out, int size, const std::u16string& text) {
  if (g_fillToBrim) {
    std::fill(out, out + size, u'x');
    return;
  }
  // Keeps one place for the terminator: with size 4, "hello" is cut to "hel". Size must be at
  // least 1, or the subtraction turns into a huge limit.
  const auto n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1));
  std::copy_n(text.begin(), n, out);
  out[n] = 0;
}

}  // namespace

// The pointer leads into g_log and may go stale with the next logged call or reset, so the text
// has to be copied at once.
FAKE_EXPORT const char* Fake_CallLog() { return g_log.c_str(); }
// Restores the values the globals start with, so a changed default has to be changed in both
// places. Callbacks are dropped too and must be registered again.
FAKE_EXPORT void Fake_Reset() {
  g_log.clear();
  g_permission = 0;
  g_fillToBrim = false;
  g_isPortOpen = nullptr;
  g_latestFirmware = u"9.8.7";
  g_latestFirmwareResult = 1;
  g_communication = nullptr;
  g_fontLibScript = 0;
}
// Which message sequence the font-library download posts: 0 none, 1 success,
// 2 failure, 3 a value that is not a number amid sound messages.
FAKE_EXPORT void Fake_SetFontLibScript(int script) { g_fontLibScript = script; }
FAKE_EXPORT void Fake_SetPermission(std::int32_t value) { g_permission = value; }
FAKE_EXPORT void Fake_SetFillToBrim(bool on) { g_fillToBrim = on; }
// The newest firmware the query answers (ASCII), and whether it succeeds.
FAKE_EXPORT void Fake_SetLatestFirmware(const char* version, NvBool result) {
  g_latestFirmware.assign(version, version + std::strlen(version));
  g_latestFirmwareResult = result;
}
// Calls the registered callback from the library's side; -99 tells that none is registered.
FAKE_EXPORT std::int32_t Fake_CallIsPortOpen() { return g_isPortOpen ? g_isPortOpen() : -99; }

FAKE_EXPORT void CmdsInit() { Log("CmdsInit"); }
FAKE_EXPORT void CmdsUnInit() { Log("CmdsUnInit"); }

FAKE_EXPORT NvBool Cmds_TransformPrtName(const char16_t* name, char16_t* mapped) {
  const std::u16string in = FromBuf(name);
  // The buffer is checked before Answer overwrites it. For the name "A1" the log gets
  // "Cmds_TransformPrtName(2,zeroed)" and the answer is "Mapped-A1".
  Log("Cmds_TransformPrtName(" + std::to_string(in.size()) +
      (AllZero(mapped, kCmdsTextBuffer) ? ",zeroed)" : ",dirty)"));
  Answer(mapped, kCmdsTextBuffer, u"Mapped-" + in);
  return 1;
}

#ifndef FAKE_PARTIAL

namespace {

// One message through the registered callback, as the library posts it.
void Post(std::int32_t num1, std::int32_t num2, const std::string& t1, const std::string& t2 = {},
          const std::string& t3 = {}, const std::string& t4 = {}, const std::string& t5 = {}) {
  if (g_communication == nullptr) return;
  // Numbers and lengths are handed over by address and point at these locals, as the texts point
  // at the arguments. All of it is gone when Post returns, so the callback must copy what it wants
  // to keep.
  std::int32_t n1 = num1, n2 = num2, n3 = 0, n4 = 0;
  std::int32_t l1 = static_cast<std::int32_t>(t1.size()), l2 = static_cast<std::int32_t>(t2.size()),
               l3 = static_cast<std::int32_t>(t3.size()), l4 = static_cast<std::int32_t>(t4.size()),
               l5 = static_cast<std::int32_t>(t5.size()), none = 0;
  auto a = [](const void* p) { return reinterpret_cast<NvArg>(p); };
  g_communication(a(t1.data()), a(&l1), 0, 0, 0, 0, 2, a(&n1), a(&n2), a(&n3), a(&n4), a(t2.data()), a(&l2), 0,
                  a(t3.data()), a(&l3), 0, a(t4.data()), a(&l4), 0, a(t5.data()), a(&l5), 0, 0, a(&none), 0, 0,
                  a(&none), 0);
}

void PostFontLibScript() {
  switch (g_fontLibScript) {
    // Mixes forms the receiver has to cope with: values in the second text, in the third, or in
    // both of one message. The message with 2 as its first number belongs to another job and must
    // not disturb this one.
    case 1:
      Post(1, 3, "", "LblPInfo.Visible:1");
      Post(1, 3, "", "proA.Visible:1");
      Post(1, 3, "", "proA.Max:20");
      Post(1, 4, "", "OpenPortState:1");
      Post(1, 2, "", "", "CurrPkgIdx:9");
      Post(2, 1, "another job's text");
      Post(1, 4, "", "DownResState_2:1", "Res_DownSeconds:12");
      Post(1, 4, "", "ThdFinished:1");
      break;
    // Ends with the same "ThdFinished:1" as the success script; the failure shows in the two
    // states of 0 before it.
    case 2:
      Post(1, 4, "", "DownPkgResponseState:0");
      Post(1, 4, "", "DownPkgResponseReadTimeNum:3");
      Post(1, 4, "", "DownResState:0");
      Post(1, 4, "", "ThdFinished:1");
      break;
    // The malformed "x9" comes before a good 4, so the receiver has to get past the first to reach
    // the second. The closing value here is 0.
    case 3:
      Post(1, 2, "", "", "CurrPkgIdx:x9");
      Post(1, 2, "", "", "CurrPkgIdx:4");
      Post(1, 4, "", "ThdFinished:0");
      break;
    default: break;
  }
}

}  // namespace

// The callback arrives as a plain pointer and is cast back to its real signature. With null, Post
// does nothing.
FAKE_EXPORT void Cmds_RegCommunicationED(void* callback) {
  g_communication = reinterpret_cast<IoCbCommunicationEDFn>(callback);
}

FAKE_EXPORT std::int32_t Cmn_GetHexadecimalStrNum(const char16_t* text) {
  const std::u16string in = FromBuf(text);
  // Counts pairs of digits with one separator between them: "01 02 03" has 8 characters, and (8 +
  // 1) / 3 gives 3. An empty text gives 0.
  return static_cast<std::int32_t>((in.size() + 1) / 3);
}

FAKE_EXPORT std::int32_t Cmn_HexadecimalStrToBytes(const char16_t* text, std::int32_t count, std::uint8_t* bytes,
                                                   std::int32_t, std::int32_t size) {
  const std::string in = Utf8(FromBuf(text));
  std::int32_t n = 0;
  // Steps over two digits and a separator at a time and stops at the smaller of count and size:
  // "0A FF" gives 10 and 255. The pairs must be hexadecimal, as stoi throws when it finds no
  // digits.
  for (std::size_t i = 0; i + 2 <= in.size() && n < std::min(count, size); i += 3)
    bytes[n++] = static_cast<std::uint8_t>(std::stoi(in.substr(i, 2), nullptr, 16));
  return n;
}

FAKE_EXPORT std::int32_t Cmn_BytesToStrByCharUntilZero(const std::uint8_t* bytes, std::int32_t, std::int32_t count,
                                                       char16_t* out) {
  std::int32_t n = 0;
  // Stops at the first zero byte or after count bytes and writes no terminator, so the returned
  // length tells where the text ends: 65, 66, 0, 67 gives "AB" and 2.
  while (n < count && bytes[n] != 0) {
    out[n] = bytes[n];
    ++n;
  }
  return n;
}

// The setters from here on just log their text, so a test can check values and order of calls; a
// null text logs as empty brackets.
FAKE_EXPORT void Cmds_SetPrinterDefName(const char16_t* t) { Log("Cmds_SetPrinterDefName(" + Utf8(FromBuf(t)) + ")"); }
FAKE_EXPORT void Cmds_SetPrinterBasName(const char16_t* t) { Log("Cmds_SetPrinterBasName(" + Utf8(FromBuf(t)) + ")"); }
FAKE_EXPORT void Cmds_SetToolType(const char16_t* t) { Log("Cmds_SetToolType(" + Utf8(FromBuf(t)) + ")"); }
FAKE_EXPORT void Cmds_SetOemCo(const char16_t* t) { Log("Cmds_SetOemCo(" + Utf8(FromBuf(t)) + ")"); }
FAKE_EXPORT void Cmds_SetBaseDbgPath(const char16_t* t) { Log("Cmds_SetBaseDbgPath(" + Utf8(FromBuf(t)) + ")"); }
FAKE_EXPORT void Cmds_SetLogFile(const char16_t* t) { Log("Cmds_SetLogFile(" + Utf8(FromBuf(t)) + ")"); }
FAKE_EXPORT void Cmds_SetIsDebug(std::int32_t flag) { Log("Cmds_SetIsDebug(" + std::to_string(flag) + ")"); }
FAKE_EXPORT void Cmds_TrySetAppToReady() { Log("Cmds_TrySetAppToReady"); }
FAKE_EXPORT NvBool Cmds_GetAppIsReady() {
  Log("Cmds_GetAppIsReady");
  return 1;
}

FAKE_EXPORT NvBool Cmds_GetPrtFirmwareLastOutputInfo(const char16_t* url, const char16_t* name, char16_t* o1,
                                                     char16_t* o2, char16_t* o3, char16_t* o4, char16_t* o5) {
  // All five buffers are checked before the first Answer writes to them. The third and fourth are
  // never filled, so they keep what the caller put there.
  const bool zeroed = AllZero(o1, kCmdsTextBuffer) && AllZero(o2, kCmdsTextBuffer) &&
                      AllZero(o3, kCmdsTextBuffer) && AllZero(o4, kCmdsTextBuffer) &&
                      AllZero(o5, kCmdsLongTextBuffer);
  Log("Cmds_GetPrtFirmwareLastOutputInfo(" + Utf8(FromBuf(url)) + "," + Utf8(FromBuf(name)) +
      (zeroed ? ",zeroed)" : ",dirty)"));
  Answer(o1, kCmdsTextBuffer, g_latestFirmware);
  Answer(o2, kCmdsTextBuffer, FromBuf(url) + u"/" + FromBuf(name));
  // A long text for the larger buffer; Answer cuts it if it does not fit.
  Answer(o5, kCmdsLongTextBuffer, std::u16string(1000, u'n'));
  // The buffers are filled even when the test sets the result to 0, so the caller has to go by the
  // result and not by the texts.
  return g_latestFirmwareResult;
}

FAKE_EXPORT std::int32_t Cmds_GetPermissionByNo(const char16_t* number, std::uint8_t* flag, char16_t* out) {
  const std::u16string in = FromBuf(number);
  // A number longer than 20 characters is logged by its length, which shows how much of it arrived
  // without flooding the log.
  Log("Cmds_GetPermissionByNo(" + (in.size() > 20 ? std::to_string(in.size()) : Utf8(in)) + ")");
  *flag = 1;
  Answer(out, kCmdsTextBuffer, u"granted");
  // The flag and the "granted" text stay the same whatever permission the test has set.
  return g_permission;
}

FAKE_EXPORT void Cmds_RegIoIsPortOpen(void* callback) { g_isPortOpen = reinterpret_cast<IoCbIsPortOpenFn>(callback); }

FAKE_EXPORT std::int32_t Cmds_OpenPort(std::int32_t* status) {
  // Logs the status the caller passed in, before it is overwritten.
  Log("Cmds_OpenPort(" + std::to_string(*status) + ")");
  *status = 1;
  return 1;
}

FAKE_EXPORT std::int32_t Cmds_WriteData(const std::uint8_t* buf, std::int32_t len) {
  // Takes len bytes, zeros included, but a reader of Fake_CallLog sees the log end at the first
  // zero byte.
  Log("Cmds_WriteData(" + std::string(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(len)) + ")");
  return len;
}

// Claims more bytes than asked for, as a faulty library might.
FAKE_EXPORT std::int32_t Cmds_ReadData(std::uint8_t* buf, std::int32_t len, std::int32_t* read) {
  // Fills no more than len bytes, so the caller must cap the reported count: a request for 4
  // reports 14.
  std::fill(buf, buf + len, std::uint8_t{'r'});
  *read = len + 10;
  return 0;
}

FAKE_EXPORT NvBool Cmds_PrtDown_FontLib_font_download(const char16_t* fileName, char16_t* outText, std::int32_t* num,
                                                      std::uint8_t* buf255, std::int32_t* len) {
  Log("Cmds_PrtDown_FontLib_font_download(" + Utf8(FromBuf(fileName)) + ")");
  Answer(outText, kCmdsTextBuffer, u"job-" + FromBuf(fileName));
  *num = 7;
  std::memcpy(buf255, "\x01\x02\x03", 3);
  *len = 3;
  // The messages reach the callback on this same thread before the download call returns, so the
  // caller has not yet seen the job's identity from outText.
  PostFontLibScript();
  return 1;
}

FAKE_EXPORT NvBool Cmds_PrtDown_FontLib_font_download__Stop(const char16_t* identity) {
  Log("Cmds_PrtDown_FontLib_font_download__Stop(" + Utf8(FromBuf(identity)) + ")");
  return 1;
}

#endif
