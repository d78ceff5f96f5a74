#pragma once
// What a model's profile says about how it speaks: its protocol group, how its
// firmware version and resolution are asked, how parameter writes are framed.
#include <span>

#include "catalog/FactRows.h"

namespace catalog {

struct ProtocolFacts {
  // The three-model group: parameters by key in every protocol mode, the
  // command languages numbered from 1.
  bool keyGroupA = false;
  bool keyGroupB = false;               // parameters by key in every protocol mode
  bool versionDecidesProtocol = false;  // the firmware version ("V20"/"V10") decides the protocol
  bool binaryProtocol = false;          // the binary key protocol from the start
  bool customerVersion = false;         // the version is asked as "customer_version"
  bool quorraFamily = false;            // the labellers' family with its own panel and tests
  bool trayModel = false;               // a tray printer: no calibration, configuration or model print
  bool resolutionByKey = false;         // the resolution is read by key in protocol mode 1
  bool resolutionShortPoll = false;     // the resolution query takes the short-poll reader
  bool languageQueryOnChange = false;   // a later model change reads the command language again
  bool statusBit20 = false;             // the status reply's bit 20 counts
  bool alternativeStates = false;       // the status reply follows the alternative state set
  bool lengthsInDots = false;           // lengths are shown as the printer gives them, in dots
  bool unlocksParameters = false;       // "unlock_para" before parameter writes
  bool savesParameterZone = false;      // "save_param_zone" after parameter writes
  bool drainsAfterSave = false;         // the input is drained after the save
  bool ethSwitchWord = false;           // the Ethernet switch is the word "eth_switch"
  bool cutCounter = false;              // the printer counts its cuts
  bool successWithoutRestart = false;   // a successful write needs no restart note
};

std::span<const FactRow<ProtocolFacts>> ProtocolFactRows();

}  // namespace catalog
