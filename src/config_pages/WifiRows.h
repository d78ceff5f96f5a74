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
  OctetOrder (*order)(const catalog::InterfaceFacts& model);
  std::array<EditField, 4> WifiPageState::*field;
};

extern const std::array<WifiAddressRow, 3> kWifiAddressRows;  // address, mask, gateway

// The page's rule: the key protocol in protocol mode 1 or for the first key-protocol group.
bool WifiPageByKey(const PageEnv& env);
// The addresses go by key in protocol mode 1 for the models that give them so.
bool WifiAddressByKey(const PageEnv& env);

}  // namespace config
