#pragma once
// What a model's profile says about its factory identity: which rows the
// factory identity dialog shows and the keys they are read and written by.
#include <span>

#include "catalog/FactRows.h"

namespace catalog {

struct FactoryFacts {
  bool printerNameRow = false;
  bool printerNameUnreadable = false;
  bool printerNameAsModelKey = false;   // the printer name goes as "model"
  bool printerNameKey = false;          // the printer name goes as "printer_name"
  bool modelNameAsPrinterKey = false;   // the model name goes as "printer"
  bool headMaker = false;               // the print-head maker row (protocol mode 1)
  bool screenName = false;              // the screen name row by the text key
  bool screenNameByKey = false;         // the screen name row in protocol mode 1
  bool headModel = false;
  bool assetDevice = false;
  bool screenType = false;
  bool noEthSelfTest = false, noComSelfTest = false;
  bool ethSwitchName = false;           // the self-test Ethernet switch as "eth_switch"
  bool selfTestSecondItem = false;      // the self-test switches take their second item
};

std::span<const FactRow<FactoryFacts>> FactoryFactRows();

}  // namespace catalog
