#pragma once
// The port callbacks through which the optional companion command library
// reaches the printer (it opens no port of its own), and its message sink. The
// library may call them on a thread of its own. They never report and never
// throw: failures are the Boolean results, the codes and the session's last
// status. Whether the port is open for the library is the session's companion
// port flag. The program layer registers them with the library (the message
// queue is the sink), in the order message sink, is-open, open, close, write,
// read.
#include "core/PrtCommandsApi.h"
#include "printer_io/Session.h"

namespace printer {

// Where IoCbCommunicationED hands each message: the program layer's message
// queue installs its PostMsg here. Without a sink messages are dropped.
void SetIoMessageSink(IoMessageSink sink);

extern "C" {
std::int32_t IoCbIsPortOpen();
// Code 1 opened now, 2 open failed, 3 was already open.
NvBool IoCbOpenPort(std::int32_t* code);
// Code 1 closed now, 2 close failed, 3 was not open.
NvBool IoCbClosePort(std::int32_t* code);
NvBool IoCbWriteData(const void* buf, std::int32_t len);
NvBool IoCbReadData(void* buf, std::int32_t len, std::int32_t* read);
// Queues one message when Kind (argument 7) is 2; always answers false.
NvBool IoCbCommunicationED(NvArg text1, NvArg len1, NvArg, NvArg, NvArg, NvArg, NvArg kind, NvArg num1, NvArg num2,
                           NvArg num3, NvArg num4, NvArg text2, NvArg len2, NvArg, NvArg text3, NvArg len3, NvArg,
                           NvArg text4, NvArg len4, NvArg, NvArg text5, NvArg len5, NvArg, NvArg text6, NvArg len6,
                           NvArg, NvArg text7, NvArg len7, NvArg);
}

}  // namespace printer
