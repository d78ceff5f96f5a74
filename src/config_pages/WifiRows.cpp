#include "config_pages/WifiRows.h"

#include "config_pages/CommonRows.h"
#include "config_pages/ConfigLists.h"
#include "config_pages/PageIo.h"
#include "printer_io/CommandNames.h"

namespace config {
namespace {

OctetOrder OrderBy(const char* forwardList) {
  return ModelIn(forwardList) ? OctetOrder::FirstOctetFirst : OctetOrder::LastOctetFirst;
}
OctetOrder IpOrder() { return OrderBy("WifiIpForwardModels"); }
OctetOrder MaskOrder() { return OrderBy("WifiMaskForwardModels"); }
OctetOrder GatewayOrder() { return OrderBy("WifiGatewayForwardModels"); }

}  // namespace

const std::array<WifiAddressRow, 3> kWifiAddressRows{{
    {{0x0081, 0x0080}, "lblWIP", "chkRwFlag_WifiIp", printer::CmdName_wlan_ip, IpOrder, &WifiPageState::ip},
    {{0x0086, 0x009B}, "lblWSN", "chkRwFlag_WifiSubNetmask", printer::CmdName_wlan_mask, MaskOrder, &WifiPageState::mask},
    {{0x0085, 0x009A}, "lblWGate", "chkRwFlag_WifiGateway", printer::CmdName_wlan_gateway, GatewayOrder, &WifiPageState::gateway},
}};

bool WifiPageByKey() { return ModeOne() || InGroupA(); }
bool WifiAddressByKey() { return ModeOne() && ModelIn("WifiAddressBinaryModels"); }

}  // namespace config
