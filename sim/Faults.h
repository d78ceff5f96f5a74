#pragma once
// Switchable misbehaviour of the simulated printer, to drive the program's
// failure paths.
#include <QByteArray>
#include <QSet>
#include <cstdint>

namespace sim {

struct Faults {
  enum class Endless { Off, Flood, Trickle };

  QSet<QByteArray> silentTextKeys;       // getval of these keys is never answered
  QSet<std::uint16_t> silentKeyNumbers;  // nor getkey of these numbers
  int lateReplyMs = 0;                   // every reply leaves this much later ...
  int lateReplyOnly = -1;                // ... or, >= 0, only the reply of this number (from 0, counted
                                         // since the faults were set)
  int splitAfterBytes = 0;               // > 0: a reply goes out in two writes ...
  int splitGapMs = 0;                    // ... this far apart
  int replyJitterMs = 0;                 // > 0: each reply leaves up to this much later, at a time drawn
                                         // from jitterSeed (the same seed, the same times) ...
  std::uint32_t jitterSeed = 1;
  int jitterSplitOneIn = 0;              // ... and about one reply in this many goes out in two writes,
                                         // cut at a drawn byte, each at a drawn time within the jitter
  int shortKeyReplyBytes = -1;           // >= 0: getkey replies are cut to this many bytes
  QByteArray certificateReply = "OK";    // the answer to a certificate's data; empty: none
  QSet<QByteArray> silentTemplates;      // getval "template_offset" of these items is never answered
  bool dropOnNextFrame = false;          // the next frame closes a TCP connection (once); a serial
                                         // line cannot close, there the frame goes unanswered
  int keyReplyExtraBytes = 0;            // > 0: a getkey reply runs this many filler bytes past its value
  QByteArray strayBytes;                 // sent once the program has been silent this long after
  int straySilenceMs = 0;                // its last bytes; the next bytes it sends start over
  Endless endlessReply = Endless::Off;   // after each answer filler never stops: a flood as fast as the
                                         // line takes, or a trickle of one byte every kTrickleMs, until
                                         // the connection ends or the fault is switched off
  bool endlessLists = false;             // a list of stored files never ends: no end mark, its names
                                         // again, one every kTrickleMs, as long as the connection lasts
  int linkBytesPerSecond = 0;            // > 0: a slow link; the printer takes at most this many bytes a
                                         // second from each connection (only the real server plays it)
};

// What a printer that talks too much sends beside its answers.
inline constexpr char kFillerByte = '\x99';
inline constexpr int kTrickleMs = 10;
inline constexpr int kFloodPiece = 4096;
// A slow link lets the bytes of this long pile up before the printer reads them.
inline constexpr int kLinkBurstMs = 20;

}  // namespace sim
