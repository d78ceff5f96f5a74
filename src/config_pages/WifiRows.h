#pragma once
// The Wi-Fi page's keys: the parameters with a key per work mode, the three
// addresses with their byte order, and the page's protocol conditions.
#include <QByteArray>
#include <array>
#include <cstdint>

#include "config_pages/AddressCodec.h"
#include "config_pages/WifiPage.h"

namespace config {

struct WifiModeKeys {
  std::uint16_t stationKey;
  std::uint16_t accessPointKey;
};

inline constexpr WifiModeKeys kWifiName{0x007C, 0x007A};
inline constexpr WifiModeKeys kWifiPassword{0x007D, 0x007B};

struct WifiAddressRow : WifiModeKeys {
  const char* label;
  const char* flag;
  QByteArray textKey;
  OctetOrder (*order)();
  std::array<EditField, 4> WifiPageState::*field;
};

extern const std::array<WifiAddressRow, 3> kWifiAddressRows;  // address, mask, gateway

// The page's rule: the key protocol in protocol mode 1 or for KeyProtocolModelsA.
bool WifiPageByKey();
// The addresses go by key in protocol mode 1 for WifiAddressBinaryModels.
bool WifiAddressByKey();

}  // namespace config
