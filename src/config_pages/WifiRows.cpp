/*
 * Ties the three Wi-Fi addresses to their keys, captions, tick boxes, text commands and edit
 * fields, and tests when the page and its addresses go by key. Each row holds a function instead
 * of a fixed order, so the octet order comes from the facts of the model passed in.
 */
#include "config_pages/WifiRows.h"

#include "config_pages/CommonRows.h"
#include "config_pages/PageIo.h"
#include "printer_io/CommandNames.h"

namespace config {
namespace {

OctetOrder OrderBy(bool forward) { return forward ? OctetOrder::FirstOctetFirst : OctetOrder::LastOctetFirst; }
OctetOrder WifiIpOrder(const catalog::InterfaceFacts& model) { return OrderBy(model.wifiIpForward); }
OctetOrder WifiMaskOrder(const catalog::InterfaceFacts& model) { return OrderBy(model.wifiMaskForward); }
OctetOrder GatewayOrder(const catalog::InterfaceFacts& model) { return OrderBy(model.wifiGatewayForward); }

}  // namespace

// By the member order of WifiModeKeys the first number is the station key, the second the access
// point key.
const std::array<WifiAddressRow, 3> kWifiAddressRows{{
    {{0x0081, 0x0080}, "lblWIP", "chkRwFlag_WifiIp", printer::CmdName_wlan_ip, WifiIpOrder, &WifiPageState::ip},
    {{0x0086, 0x009B},
     "lblWSN",
     "chkRwFlag_WifiSubNetmask",
     printer::CmdName_wlan_mask,
     WifiMaskOrder,
     &WifiPageState::mask},
    {{0x0085, 0x009A},
     "lblWGate",
     "chkRwFlag_WifiGateway",
     printer::CmdName_wlan_gateway,
     GatewayOrder,
     &WifiPageState::gateway},
}};

bool WifiPageByKey(const PageEnv& env) { return env.ModeOne() || env.InGroupA(); }
// Group A alone is not enough here, so WifiPageByKey can be true while this is false.
bool WifiAddressByKey(const PageEnv& env) { return env.ModeOne() && env.Interfaces().wifiAddressByKey; }

}  // namespace config
