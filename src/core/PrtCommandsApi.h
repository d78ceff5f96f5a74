#pragma once
// The C interface of the optional companion command library
// ("PrtDll/PrtCommandsDll.so" in the program folder) and of the port callbacks
// it calls back into. Texts are zero-terminated UTF-16 (char16_t) buffers;
// arguments that may carry an address are pointer-sized. Booleans are one byte.
#include <cstdint>

extern "C" {

using NvBool = std::uint8_t;
using NvArg = std::intptr_t;

// Callbacks the program registers with the library.
using IoCbIsPortOpenFn = std::int32_t (*)();
using IoCbOpenPortFn = NvBool (*)(std::int32_t* code);
using IoCbClosePortFn = NvBool (*)(std::int32_t* code);
using IoCbWriteDataFn = NvBool (*)(const void* buf, std::int32_t len);
using IoCbReadDataFn = NvBool (*)(void* buf, std::int32_t len, std::int32_t* read);
// 29 arguments: text 1 bytes and length address, four unused, Kind, four
// addresses of Num1..Num4, then six (bytes, length address, unused) triples.
using IoCbCommunicationEDFn = NvBool (*)(NvArg, NvArg, NvArg, NvArg, NvArg, NvArg, NvArg, NvArg, NvArg, NvArg,
                                         NvArg, NvArg, NvArg, NvArg, NvArg, NvArg, NvArg, NvArg, NvArg, NvArg,
                                         NvArg, NvArg, NvArg, NvArg, NvArg, NvArg, NvArg, NvArg, NvArg);

// Entry points of the library, in lookup order.
using CmdsInitFn = void (*)();
using CmdsUnInitFn = void (*)();
using Cmn_GetHexadecimalStrNumFn = std::int32_t (*)(const char16_t* text);
using Cmn_HexadecimalStrToBytesFn = std::int32_t (*)(const char16_t* text, std::int32_t count, std::uint8_t* bytes,
                                                     std::int32_t zero, std::int32_t size);
using Cmn_BytesToStrByCharUntilZeroFn = std::int32_t (*)(const std::uint8_t* bytes, std::int32_t zero,
                                                         std::int32_t count, char16_t* out);
using Cmds_SetTextFn = void (*)(const char16_t* text);  // SetPrinterDefName, SetToolType, ...
using Cmds_TrySetAppToReadyFn = void (*)();
using Cmds_GetAppIsReadyFn = NvBool (*)();
using Cmds_TransformPrtNameFn = NvBool (*)(const char16_t* name, char16_t* mapped);
using Cmds_TransformPrtMapModelFn = NvBool (*)(const char16_t* name, char16_t* mapped);
using Cmds_SetIsDebugFn = void (*)(std::int32_t flag);
using Cmds_DoTestFn = void (*)();
using Cmds_GetPrtFirmwareLastOutputInfoFn = NvBool (*)(const char16_t* serviceUrl, const char16_t* printerName,
                                                       char16_t* out1, char16_t* out2, char16_t* out3,
                                                       char16_t* out4, char16_t* out5 /* 1024 */);
using Cmds_GetPermissionByNoFn = std::int32_t (*)(const char16_t* number, std::uint8_t* flag, char16_t* outText);
using Cmds_RegCallbackFn = void (*)(void* callback);
using Cmds_IsPortOpenFn = std::int32_t (*)();
using Cmds_OpenCloseFn = std::int32_t (*)(std::int32_t* status);
using Cmds_WriteDataFn = std::int32_t (*)(const std::uint8_t* buf, std::int32_t len);
using Cmds_ReadDataFn = std::int32_t (*)(std::uint8_t* buf, std::int32_t len, std::int32_t* read);
using Cmds_PrtDown_FontLib_font_downloadFn = NvBool (*)(const char16_t* fileName, char16_t* outText,
                                                        std::int32_t* num, std::uint8_t* buf255,
                                                        std::int32_t* len);
using Cmds_PrtDown_FontLib_font_download__StopFn = NvBool (*)(const char16_t* identity);

}  // extern "C"

// Buffer sizes in UTF-16 characters.
inline constexpr int kCmdsTextBuffer = 255;
inline constexpr int kCmdsLongTextBuffer = 1024;
