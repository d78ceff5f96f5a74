#pragma once
// The binary key protocol: parameters addressed by 16-bit numbers. A packet is
// a 19-byte header (prefix, "getkey" or "setkey", CR LF, zone byte, key
// little-endian, size byte); "setkey" appends the value and reads no reply,
// "getkey" is answered by the value bytes alone. Each member takes a selector
// that must equal its type code (1 byte, 2 16-bit and the do sender, 3 32-bit,
// 4 text, 5 buffer), else it does nothing. Members with OpenClose open the
// current port first (a failed open ends the member) and close it at the end.
//
// GetKey and SetKey work on the session they are handed and answer a Reply or
// a Status (Reply.h). The members known by name (NumKeyGetByte, ...) are thin
// wrappers over the current session, and all answer alike: Ok is true when the
// whole value was read or the packet written; a getter's result is the number
// of value bytes received (0 when none), a setter's and the do sender's 0 when
// written and -1 otherwise (nothing sent for another type's selector or a
// failed open).
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "printer_io/CurrentPort.h"
#include "printer_io/Reply.h"

namespace printer {

class Session;

inline const QByteArray KeyVerbGet = QByteArrayLiteral("getkey");
inline const QByteArray KeyVerbSet = QByteArrayLiteral("setkey");
inline constexpr int KeyHeaderSize = 19;
inline constexpr int KeyTextSize = 32;

// Parameter numbers: value form and the matching text-protocol key.
inline constexpr std::uint16_t KeyNo_serial_no = 0x0001;          // text(32), text key serial_no
inline constexpr std::uint16_t KeyNo_company = 0x0003;            // text(32), text key company
inline constexpr std::uint16_t KeyNo_model = 0x0004;              // text(32), text key model
inline constexpr std::uint16_t KeyNo_lcd_model = 0x01DC;          // byte, text key lcd_model (screen type)
inline constexpr std::uint16_t KeyNo_device_name = 0x00A6;        // text(32), no text key: device name
inline constexpr std::uint16_t KeyNo_asset_number = 0x0006;       // text(32), no text key: asset number
inline constexpr std::uint16_t KeyNo_printer = 0x0008;            // text(32), text key printer
inline constexpr std::uint16_t KeyNo_screen_name = 0x000B;        // text(32), no text key: screen name
inline constexpr std::uint16_t KeyNo_sw_ether_com = 0x01F5;       // 4 bytes, text keys sw_ether, sw_com
inline constexpr std::uint16_t KeyNo_logo_name = 0x0202;          // text(32), no text key: logo name
inline constexpr std::uint16_t KeyNo_head_factory = 0x0102;       // text(32), no text key: print-head maker name
inline constexpr std::uint16_t KeyNo_eth_dhcp = 0x0064;           // byte, text key eth_dhcp
inline constexpr std::uint16_t KeyNo_eth_ip = 0x0065;             // 4 bytes, text key eth_ip
inline constexpr std::uint16_t KeyNo_eth_mask = 0x0066;           // 4 bytes, text key eth_mask
inline constexpr std::uint16_t KeyNo_eth_gateway = 0x0067;        // 4 bytes, text key eth_gateway
inline constexpr std::uint16_t KeyNo_eth_mac = 0x0071;            // 6 bytes, text key eth_mac
inline constexpr std::uint16_t KeyNo_bt_name = 0x0068;            // text(32), text key bt_name
inline constexpr std::uint16_t KeyNo_bt_pwd = 0x0069;             // text(32), text key bt_pwd
inline constexpr std::uint16_t KeyNo_bt_simple_pairing = 0x006A;  // byte, text key bt_simple_pairing
inline constexpr std::uint16_t KeyNo_bt_mac = 0x006B;             // 6 bytes, text key bt_mac
inline constexpr std::uint16_t KeyNo_wlan_mod = 0x0078;           // byte, text key wlan_mod
inline constexpr std::uint16_t KeyNo_wlan_key_require = 0x0079;   // byte, text key wlan_key_require
inline constexpr std::uint16_t KeyNo_wlan_ssid2 = 0x007C;         // text(32), text key wlan_ssid (STA)
inline constexpr std::uint16_t KeyNo_wlan_key2 = 0x007D;          // text(32), text key wlan_key (STA)
inline constexpr std::uint16_t KeyNo_wlan_ip2 = 0x0081;           // 4 bytes, text key wlan_ip (STA)
inline constexpr std::uint16_t KeyNo_wlan_dhcp = 0x0082;          // byte, text key wlan_dhcp
inline constexpr std::uint16_t KeyNo_wlan_gateway2 = 0x0085;      // 4 bytes, text key wlan_gateway (STA)
inline constexpr std::uint16_t KeyNo_eth_port = 0x0088;       // 16-bit, no text key: TCP port of the Ethernet interface
inline constexpr std::uint16_t KeyNo_wlan_ssid = 0x007A;      // text(32), text key wlan_ssid (AP)
inline constexpr std::uint16_t KeyNo_wlan_key = 0x007B;       // text(32), text key wlan_key (AP)
inline constexpr std::uint16_t KeyNo_wlan_ip = 0x0080;        // 4 bytes, text key wlan_ip (AP)
inline constexpr std::uint16_t KeyNo_eth_switch = 0x0083;     // byte, text key eth_switch or ethernet_switch
inline constexpr std::uint16_t KeyNo_wlan_switch = 0x0084;    // byte, text key wlan_switch
inline constexpr std::uint16_t KeyNo_wlan_mac = 0x0093;       // 6 bytes, text key wlan_mac
inline constexpr std::uint16_t KeyNo_wlan_mask2 = 0x0086;     // 4 bytes, text key wlan_mask (STA)
inline constexpr std::uint16_t KeyNo_bt_switch = 0x008A;      // byte, text key bt_switch
inline constexpr std::uint16_t KeyNo_wlan_gateway = 0x009A;   // 4 bytes, text key wlan_gateway (AP)
inline constexpr std::uint16_t KeyNo_wlan_mask = 0x009B;      // 4 bytes, text key wlan_mask (AP)
inline constexpr std::uint16_t KeyNo_eth_dns = 0x009D;        // 4 bytes, no text key: DNS server address
inline constexpr std::uint16_t KeyNo_wlan_eap_mode = 0x009F;  // byte, text key wlan_eap_mode
inline constexpr std::uint16_t KeyNo_wlan_eap_username = 0x00A0;  // text(32), text key wlan_eap_username
inline constexpr std::uint16_t KeyNo_wlan_eap_identify = 0x00A1;  // text(32), text key wlan_eap_identify
inline constexpr std::uint16_t KeyNo_speed = 0x00CA;              // 16-bit, text key speed
inline constexpr std::uint16_t KeyNo_density = 0x00CB;            // byte, text key density
inline constexpr std::uint16_t KeyNo_print_width2 = 0x00CC;       // 16-bit, print_width (ZPL page)
inline constexpr std::uint16_t KeyNo_cutter = 0x00CD;             // byte, print_mode cutter, group A
inline constexpr std::uint16_t KeyNo_media_sensor = 0x00CE;       // byte, text key media_sensor
inline constexpr std::uint16_t KeyNo_row_offset = 0x00CF;         // 16-bit, text key row_offset
inline constexpr std::uint16_t KeyNo_tear_off = 0x00D0;           // 16-bit, text key tear_off
inline constexpr std::uint16_t KeyNo_max_length = 0x00D2;         // 16-bit, text key max_length
inline constexpr std::uint16_t KeyNo_control_prefix = 0x013D;     // text(32), text key control_prefix
inline constexpr std::uint16_t KeyNo_format_prefix = 0x013E;      // text(32), text key format_prefix
inline constexpr std::uint16_t KeyNo_delimiter_char = 0x013F;     // text(32), text key delimiter_char
inline constexpr std::uint16_t KeyNo_column_offset = 0x013C;      // 16-bit, text key column_offset
inline constexpr std::uint16_t KeyNo_soh_code = 0x01CD;           // byte, text key soh_code
inline constexpr std::uint16_t KeyNo_stx_code = 0x01CE;           // byte, text key stx_code
inline constexpr std::uint16_t KeyNo_cr_code = 0x01CF;            // byte, text key cr_code
inline constexpr std::uint16_t KeyNo_cntby_code = 0x01D0;         // byte, text key cntby_code
inline constexpr std::uint16_t KeyNo_pl_mark_length = 0x0236;     // 32-bit, text key pl_mark_length
inline constexpr std::uint16_t KeyNo_pl_paper_length = 0x0237;    // 32-bit, text key pl_paper_length
inline constexpr std::uint16_t KeyNo_print_width = 0x00CC;        // 16-bit, text key print_width
inline constexpr std::uint16_t KeyNo_control_codes = 0x0145;      // byte, text key control_codes
inline constexpr std::uint16_t KeyNo_column_offset2 = 0x013C;     // 16-bit, column_offset
inline constexpr std::uint16_t KeyNo_row_offset2 = 0x013B;        // 16-bit, text key row_offset (one model group)
inline constexpr std::uint16_t KeyNo_direction = 0x013A;          // byte, text key direction
inline constexpr std::uint16_t KeyNo_com_baud = 0x006C;           // 32-bit, text key com_baud
inline constexpr std::uint16_t KeyNo_com_wordlength = 0x006F;     // byte, text key com_wordlength
inline constexpr std::uint16_t KeyNo_com_parity = 0x006D;         // byte, text key com_parity
inline constexpr std::uint16_t KeyNo_com_flow = 0x0070;           // byte, text key com_flow
inline constexpr std::uint16_t KeyNo_com_stopbits = 0x006E;       // byte, text key com_stopbits
inline constexpr std::uint16_t KeyNo_connect_type = 0x0072;       // byte, no text key: connection type
inline constexpr std::uint16_t KeyNo_qrcode_y_offset = 0x0151;    // 16-bit, no text key: vertical offset of QR codes
inline constexpr std::uint16_t KeyNo_blackmark_detect_depth = 0x010C;  // 16-bit, black-mark depth
inline constexpr std::uint16_t KeyNo_label_detect_depth = 0x010B;      // 16-bit, no text key: label detection depth
inline constexpr std::uint16_t KeyNo_media_power_up = 0x00D1;          // byte, text key media_power_up
inline constexpr std::uint16_t KeyNo_print_mode_alt = 0x00D5;          // byte, print_mode 1st byte, group B
inline constexpr std::uint16_t KeyNo_print_mode = 0x0100;              // byte, print_mode 1st byte, group A
inline constexpr std::uint16_t KeyNo_print_mode_aux = 0x0106;          // byte, print_mode 2nd byte, group A
inline constexpr std::uint16_t KeyNo_print_mode_alt_cut = 0x01B2;      // byte, print_mode cutter, group B
inline constexpr std::uint16_t KeyNo_display_language = 0x01D3;        // byte, text key display_language
inline constexpr std::uint16_t KeyNo_client_code = 0x01B5;             // text(32), no text key: client code
inline constexpr std::uint16_t KeyNo_media_power_up2 = 0x00EA;      // byte, text key media_power_up (one model group)
inline constexpr std::uint16_t KeyNo_heat_time = 0x00F0;            // byte, no text key: heat-table fine adjustment
inline constexpr std::uint16_t KeyNo_reprint_after_error = 0x00EC;  // byte, text key reprint_after_error
inline constexpr std::uint16_t KeyNo_head_close = 0x00F1;           // byte, text key head_close
inline constexpr std::uint16_t KeyNo_detection_switch = 0x00F2;     // byte, no text key: media detection switch
inline constexpr std::uint16_t KeyNo_sensor_select = 0x01B2;        // byte, text key sensor_select
inline constexpr std::uint16_t KeyNo_cut_no_rewind = 0x0103;        // byte, text key cut_no_rewind
inline constexpr std::uint16_t KeyNo_positioning_mode = 0x0120;     // byte, no text key: positioning mode
inline constexpr std::uint16_t KeyNo_dpi = 0x00FD;                  // 16-bit, text key dpi
inline constexpr std::uint16_t KeyNo_ppl = 0x0138;                  // byte, text key ppl
inline constexpr std::uint16_t KeyNo_sw_ribbon = 0x0139;            // byte, text key sw_ribbon
inline constexpr std::uint16_t KeyNo_ribbon_param = 0x01BC;         // byte, no text key: ribbon parameter
inline constexpr std::uint16_t KeyNo_code_page = 0x0142;            // 16-bit, text key code_page
inline constexpr std::uint16_t KeyNo_buzzer_switch = 0x0193;        // byte, no text key: buzzer switch
inline constexpr std::uint16_t KeyNo_buzzer = 0x0194;               // byte, text key buzzer (volume)
inline constexpr std::uint16_t KeyNo_print_mode_alt_aux = 0x019A;   // byte, print_mode 2nd byte, group B
inline constexpr std::uint16_t KeyNo_autoform_switch = 0x01B4;      // byte, text key autoform_switch

// True when a parameter reader or writer must use this protocol: the session's
// protocol mode is 1, the selected model is in a key-protocol group, or the
// companion library granted the legacy dialect.
bool UseKeyProtocol();

QByteArray BuildKeyHeader(const QByteArray& verb, std::uint8_t zone, std::uint16_t key, std::uint8_t size);

// The getkey header once stale input is gone, and the reply of Size bytes
// (1 to 255). Ok when all of it came; otherwise the value holds the bytes that
// came and the status says why not (the failed write of the header, the last
// poll's device status, NoReply, IncompleteReply, ReplyOverrun when the
// printer would not stop sending, NotSent for a size out of range).
Reply<QByteArray> GetKey(Session& session, std::uint8_t zone, std::uint16_t key, int size);
// One write of the setkey header and the value (1 to 255 bytes, else NotSent).
Status SetKey(Session& session, std::uint8_t zone, std::uint16_t key, const QByteArray& value);

// Getters. A partial reply is a failed read; the value is formed from the
// bytes that came, zeros after them, and is left as it was when none came.
int NumKeyGetByte(int sel, bool& ok, bool openClose, std::uint8_t zone, std::uint16_t key, std::uint8_t& value);
int NumKeyGetWord(int sel, bool& ok, bool openClose, std::uint8_t zone, std::uint16_t key, std::uint16_t& value);
// As NumKeyGetWord; never opens or closes the port.
int NumKeyGetWord2(int sel, bool& ok, bool ignored, std::uint8_t zone, std::uint16_t key, std::uint16_t& value);
// Does not test its selector.
int NumKeyGetDword(int sel, bool& ok, bool openClose, std::uint8_t zone, std::uint16_t key, std::uint32_t& value);
int NumKeyGetDwordBuf(int sel, bool& ok, bool openClose, std::uint8_t zone, std::uint16_t key, std::uint8_t* buf);
// The reply's non-zero bytes, each as the character of that code.
void NumKeyGetText(int sel, bool& ok, bool ignored, std::uint8_t zone, std::uint16_t key, int size, QString& text);
int NumKeyGetBuf(int sel, bool& ok, bool openClose, std::uint8_t zone, std::uint16_t key, std::uint8_t* buf, int size);

// Setters: one write of header and value.
int NumKeySetByte(int sel, bool& ok, bool ignored, std::uint8_t zone, std::uint16_t key, std::uint8_t value);
int NumKeySetWord(int sel, bool& ok, bool ignored, std::uint8_t zone, std::uint16_t key, std::uint16_t value);
int NumKeySetDword(int sel, bool& ok, bool ignored, std::uint8_t zone, std::uint16_t key, std::uint32_t value);
// The first four bytes of Bytes (zeros when it is shorter).
int NumKeySetDwordBytes(int sel, bool& ok, bool ignored, std::uint8_t zone, std::uint16_t key, const QByteArray& bytes);
// Text in the ANSI code page (ASCII letters lower-cased first when Lower), cut
// or padded with zero bytes to Size.
int NumKeySetText(int sel, bool& ok, bool ignored, std::uint8_t zone, std::uint16_t key, const QString& text,
                  bool lower, int size);
int NumKeySetBuf(int sel, bool& ok, bool ignored, std::uint8_t zone, std::uint16_t key, const std::uint8_t* buf,
                 int size);
// The text line do NAME (not a key packet).
int NumKeySendDoCmd(int sel, bool& ok, bool openClose, const QByteArray& name);

// How this protocol opens the current port: status 0 or 5 counts as open;
// otherwise the report "_Err_OpenPort" + ":" + status.
inline constexpr OpenOptions KeyProtocolOpen{.statusInText = true, .fiveIsOpen = true};
// How it closes it: the status is not kept.
inline constexpr CloseOptions KeyProtocolClose{.keepStatus = false};

bool NumKeyOpenPort();
// Closes the port, its status not kept; the device handle stays, so later opens keep working.
void NumKeyClosePort();

}  // namespace printer
