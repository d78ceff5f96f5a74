/*
 * Supplies printer keys as ready-quoted byte strings, so that callers can join them into a line
 * without handling quotes themselves. There is no logic and no changing state here: a caller picks
 * a constant, and the code that builds the line adds whatever goes around it. Because the quotes
 * are part of the data, the entry for dpi is 5 bytes long, not 3. The constants are inline, so the
 * source files that include the header share one object per name, and QByteArrayLiteral lays out
 * the bytes at compile time instead of allocating them at run time.
 */
#pragma once
// The printer's command vocabulary: every key the program sends, as the byte
// text that goes on the wire, enclosed in its own double quotes. A key of
// several quoted words is one constant; a second constant of the same key ends
// in 2. The text protocol's senders, the binary key protocol's unlock and save
// actions and the device object all take their words from here.
#include <QByteArray>

namespace printer {

// Actions, sent with do.
inline const QByteArray CmdName_calibrate_sensor = QByteArrayLiteral("\"calibrate_sensor\"");
// The bytes end at the closing quote. Neither the word do nor a line ending is part of an action's
// constant, so it is not a complete command line by itself.
inline const QByteArray CmdName_factory_default = QByteArrayLiteral("\"factory_default\"");
inline const QByteArray CmdName_clr_param_zone = QByteArrayLiteral("\"clr_param_zone\"");
inline const QByteArray CmdName_reset_printer = QByteArrayLiteral("\"reset_printer\"");
// The doubled g stands in the constant's name and in the bytes alike, 21 of them with the quotes.
// Changing the literal changes what is sent, and a search for the single-g spelling finds only
// disp_configuration, which is another key.
inline const QByteArray CmdName_configguration_page = QByteArrayLiteral("\"configguration_page\"");
inline const QByteArray CmdName_tph_test_page = QByteArrayLiteral("\"tph_test_page\"");
inline const QByteArray CmdName_black_block = QByteArrayLiteral("\"black_block\"");
inline const QByteArray CmdName_dump_text_on = QByteArrayLiteral("\"dump_text_on\"");
// The closing quote is what keeps this key apart from dump_text_on. Without the quotes the shorter
// text would be a prefix of the longer one; with them the byte after the last t is a quote here
// and an underscore there, so a startsWith test with this constant does not match the other.
inline const QByteArray CmdName_dump_text = QByteArrayLiteral("\"dump_text\"");
inline const QByteArray CmdName_disp_configuration = QByteArrayLiteral("\"disp_configuration\"");
inline const QByteArray CmdName_enter_ota = QByteArrayLiteral("\"enter_ota\"");
inline const QByteArray CmdName_graph_sensor = QByteArrayLiteral("\"graph_sensor\"");
inline const QByteArray CmdName_print_last_label = QByteArrayLiteral("\"print_last_label\"");
// The key is locat, with no e, in both the name and the bytes; keep the two the same when
// searching for it or copying it.
inline const QByteArray CmdName_locat_learn = QByteArrayLiteral("\"locat_learn\"");
inline const QByteArray CmdName_cutter_test = QByteArrayLiteral("\"cutter_test\"");
inline const QByteArray CmdName_buzzer_test = QByteArrayLiteral("\"buzzer_test\"");
inline const QByteArray CmdName_switch_test = QByteArrayLiteral("\"switch_test\"");
inline const QByteArray CmdName_rec_paper_learn = QByteArrayLiteral("\"rec_paper_learn\"");
// Only the letters no separate this key from rec_paper_learn. Both are plain QByteArray values, so
// the compiler accepts one in place of the other without a word; check the choice at the place
// where it is used.
inline const QByteArray CmdName_rec_nopaper_learn = QByteArrayLiteral("\"rec_nopaper_learn\"");
inline const QByteArray CmdName_blackmark_learn = QByteArrayLiteral("\"blackmark_learn\"");
inline const QByteArray CmdName_label_learn = QByteArrayLiteral("\"label_learn\"");
inline const QByteArray CmdName_rfid_calibrate = QByteArrayLiteral("\"rfid_calibrate\"");
// Sent around a group of binary key settings.
inline const QByteArray CmdName_save_param_zone = QByteArrayLiteral("\"save_param_zone\"");
// This key is cut to para, while save_param_zone and clr_param_zone say param. There is no common
// stem from which the related keys could be put together.
inline const QByteArray CmdName_unlock_para = QByteArrayLiteral("\"unlock_para\"");

// Transfers and stored files, sent with do.
inline const QByteArray CmdName_download = QByteArrayLiteral("\"download\"");
// The CmdName_ prefix does real work here: delete is a C++ keyword, so the bare key could not
// serve as an identifier.
inline const QByteArray CmdName_delete = QByteArrayLiteral("\"delete\"");
// This is a complete key of one word, and its 7 bytes are also the start of the three
// CmdName_print_template constants further down. Here the closing quote does not help: a
// startsWith test with this constant matches those as well, so compare whole values to tell them
// apart.
inline const QByteArray CmdName_print = QByteArrayLiteral("\"print\"");
inline const QByteArray CmdName_encryption = QByteArrayLiteral("\"encryption\"");
inline const QByteArray CmdName_rsa_key_download = QByteArrayLiteral("\"rsa_key_download\"");
inline const QByteArray CmdName_labeller_firmware = QByteArrayLiteral("\"labeller_firmware\"");
inline const QByteArray CmdName_lcd_firmware = QByteArrayLiteral("\"lcd_firmware\"");
// Holds the same 14 bytes as CmdName_lcd_firmware, so the two compare equal. In a map keyed by the
// bytes they would fall into one entry, and a change to one literal must be made in the other too
// if they are to stay the same key.
inline const QByteArray CmdName_lcd_firmware2 = QByteArrayLiteral("\"lcd_firmware\"");
inline const QByteArray CmdName_lcd_resources = QByteArrayLiteral("\"lcd_resources\"");
// Equal to CmdName_lcd_resources in all 15 bytes. Nothing links the two definitions, so an edit to
// one leaves the other as it was.
inline const QByteArray CmdName_lcd_resources2 = QByteArrayLiteral("\"lcd_resources\"");
// The logo keys do not share a word order: update comes first here, while download and eraser come
// last in the next two. The two-word form in CmdName_lcd_update_lcd_logo is a further byte string
// and cannot be swapped for this one.
inline const QByteArray CmdName_update_lcd_logo = QByteArrayLiteral("\"update_lcd_logo\"");
inline const QByteArray CmdName_lcd_logo_download = QByteArrayLiteral("\"lcd_logo_download\"");
inline const QByteArray CmdName_lcd_logo_eraser = QByteArrayLiteral("\"lcd_logo_eraser\"");
// This key and the next two begin with wifi_, whereas the network settings in the Wi-Fi group
// mostly begin with wlan_. The prefix is part of the key, so wifi_client_key and wlan_key are
// unrelated byte strings.
inline const QByteArray CmdName_wifi_root_ca = QByteArrayLiteral("\"wifi_root_ca\"");
inline const QByteArray CmdName_wifi_client_cert = QByteArrayLiteral("\"wifi_client_cert\"");
inline const QByteArray CmdName_wifi_client_key = QByteArrayLiteral("\"wifi_client_key\"");
// Keys of the command-framed chunks: each chunk of a transfer follows its own do line.
inline const QByteArray CmdName_ota = QByteArrayLiteral("\"ota\"");
inline const QByteArray CmdName_file = QByteArrayLiteral("\"file\"");
inline const QByteArray CmdName_font_download = QByteArrayLiteral("\"font_download\"");

// File kinds used as arguments or in queries.
inline const QByteArray CmdName_fonts = QByteArrayLiteral("\"fonts\"");
inline const QByteArray CmdName_application = QByteArrayLiteral("\"application\"");
// The same quoted word is also the second half of CmdName_rfid_update_rfid_firmware. It is written
// out again there, so an edit to this literal does not reach that constant.
inline const QByteArray CmdName_rfid_firmware = QByteArrayLiteral("\"rfid_firmware\"");
inline const QByteArray CmdName_csv_file = QByteArrayLiteral("\"csv_file\"");
inline const QByteArray CmdName_bitmaps = QByteArrayLiteral("\"bitmaps\"");
inline const QByteArray CmdName_labels = QByteArrayLiteral("\"labels\"");
inline const QByteArray CmdName_autoform = QByteArrayLiteral("\"autoform\"");
inline const QByteArray CmdName_autoform_switch = QByteArrayLiteral("\"autoform_switch\"");

// Stored-file settings and capacity queries.
inline const QByteArray CmdName_file_info = QByteArrayLiteral("\"file_info\"");
inline const QByteArray CmdName_template = QByteArrayLiteral("\"template\"");
inline const QByteArray CmdName_template_offset = QByteArrayLiteral("\"template_offset\"");
inline const QByteArray CmdName_pack_length = QByteArrayLiteral("\"pack_length\"");
inline const QByteArray CmdName_lcd_logo_capacity = QByteArrayLiteral("\"lcd_logo_capacity\"");
inline const QByteArray CmdName_used_capacity = QByteArrayLiteral("\"used_capacity\"");
inline const QByteArray CmdName_free_capacity = QByteArrayLiteral("\"free_capacity\"");
// One letter separates use_capacity from used_capacity, and both are entries in their own right. A
// slip between them compiles, so compare the spelling with the intended query when either is
// touched.
inline const QByteArray CmdName_use_capacity = QByteArrayLiteral("\"use_capacity\"");
inline const QByteArray CmdName_remain_capacity = QByteArrayLiteral("\"remain_capacity\"");

// Queries only.
inline const QByteArray CmdName_version = QByteArrayLiteral("\"version\"");
inline const QByteArray CmdName_version_beta = QByteArrayLiteral("\"version_beta\"");
// Ends in the same letters as version, yet a search for CmdName_version does not find it: that
// constant starts with a quote, and the byte before the v here is an underscore. The opening quote
// guards the front of a key as the closing one guards its end.
inline const QByteArray CmdName_customer_version = QByteArrayLiteral("\"customer_version\"");
inline const QByteArray CmdName_printer_version = QByteArrayLiteral("\"printer_version\"");
inline const QByteArray CmdName_printer_status = QByteArrayLiteral("\"printer_status\"");
inline const QByteArray CmdName_dpi = QByteArrayLiteral("\"dpi\"");
inline const QByteArray CmdName_mileage = QByteArrayLiteral("\"mileage\"");
inline const QByteArray CmdName_mileage_reset = QByteArrayLiteral("\"mileage_reset\"");
inline const QByteArray CmdName_mileage_surplus = QByteArrayLiteral("\"mileage_surplus\"");
inline const QByteArray CmdName_cutter_cnt = QByteArrayLiteral("\"cutter_cnt\"");
inline const QByteArray CmdName_bad_dots = QByteArrayLiteral("\"bad_dots\"");
inline const QByteArray CmdName_nfc_ribbon_info = QByteArrayLiteral("\"nfc_ribbon_info\"");
inline const QByteArray CmdName_paper_height = QByteArrayLiteral("\"paper_height\"");
inline const QByteArray CmdName_bt_mac = QByteArrayLiteral("\"bt_mac\"");
inline const QByteArray CmdName_wlan_mac = QByteArrayLiteral("\"wlan_mac\"");

// Settings that are only written.
inline const QByteArray CmdName_media_sensor = QByteArrayLiteral("\"media_sensor\"");
inline const QByteArray CmdName_zpl_cmd_reset = QByteArrayLiteral("\"zpl_cmd_reset\"");
inline const QByteArray CmdName_zpl_cmd_filter = QByteArrayLiteral("\"zpl_cmd_filter\"");
inline const QByteArray CmdName_pressure_calibration = QByteArrayLiteral("\"pressure_calibration\"");
// The length is written len in this key and the next, but in full in max_length, pl_paper_length
// and pl_mark_length. A key guessed by analogy may therefore be one that this table does not hold.
inline const QByteArray CmdName_calibration_paper_len = QByteArrayLiteral("\"calibration_paper_len\"");
inline const QByteArray CmdName_calibration_gap_len = QByteArrayLiteral("\"calibration_gap_len\"");
inline const QByteArray CmdName_arm_mode = QByteArrayLiteral("\"arm_mode\"");
inline const QByteArray CmdName_blow_time = QByteArrayLiteral("\"blow_time\"");
// Not to be confused with paper_height among the queries: print and paper are different keys, and
// the same goes for print_width and paper_width.
inline const QByteArray CmdName_print_height = QByteArrayLiteral("\"print_height\"");
inline const QByteArray CmdName_time_zone = QByteArrayLiteral("\"time_zone\"");

// Identity parameters.
inline const QByteArray CmdName_printer = QByteArrayLiteral("\"printer\"");
inline const QByteArray CmdName_model = QByteArrayLiteral("\"model\"");
inline const QByteArray CmdName_printer_name = QByteArrayLiteral("\"printer_name\"");
inline const QByteArray CmdName_company = QByteArrayLiteral("\"company\"");
inline const QByteArray CmdName_serial_no = QByteArrayLiteral("\"serial_no\"");
inline const QByteArray CmdName_tph_model = QByteArrayLiteral("\"tph_model\"");
inline const QByteArray CmdName_lcd_model = QByteArrayLiteral("\"lcd_model\"");
// Three keys here speak of an Ethernet switch in different words: sw_ether, eth_switch and
// ethernet_switch. They are three separate byte strings in three groups, so replacing one with
// another changes the command.
inline const QByteArray CmdName_sw_ether = QByteArrayLiteral("\"sw_ether\"");
inline const QByteArray CmdName_sw_com = QByteArrayLiteral("\"sw_com\"");

// Print and media parameters.
inline const QByteArray CmdName_heat_adj = QByteArrayLiteral("\"heat_adj\"");
inline const QByteArray CmdName_density = QByteArrayLiteral("\"density\"");
inline const QByteArray CmdName_speed = QByteArrayLiteral("\"speed\"");
inline const QByteArray CmdName_sw_ribbon = QByteArrayLiteral("\"sw_ribbon\"");
inline const QByteArray CmdName_buzzer = QByteArrayLiteral("\"buzzer\"");
inline const QByteArray CmdName_ppl = QByteArrayLiteral("\"ppl\"");
// Byte for byte the same as CmdName_media_sensor. Which of the two a caller uses makes no
// difference on the wire; it only shows which group the caller took the key from.
inline const QByteArray CmdName_media_sensor2 = QByteArrayLiteral("\"media_sensor\"");
inline const QByteArray CmdName_max_length = QByteArrayLiteral("\"max_length\"");
inline const QByteArray CmdName_print_mode = QByteArrayLiteral("\"print_mode\"");
inline const QByteArray CmdName_reprint_after_error = QByteArrayLiteral("\"reprint_after_error\"");
inline const QByteArray CmdName_media_power_up = QByteArrayLiteral("\"media_power_up\"");
inline const QByteArray CmdName_head_close = QByteArrayLiteral("\"head_close\"");
inline const QByteArray CmdName_tear_off = QByteArrayLiteral("\"tear_off\"");
inline const QByteArray CmdName_sensor_select = QByteArrayLiteral("\"sensor_select\"");
inline const QByteArray CmdName_column_offset = QByteArrayLiteral("\"column_offset\"");
// Equal to CmdName_column_offset just above. The row key has no such second constant, so code that
// handles both offsets has one name for the row and two for the column.
inline const QByteArray CmdName_column_offset2 = QByteArrayLiteral("\"column_offset\"");
inline const QByteArray CmdName_row_offset = QByteArrayLiteral("\"row_offset\"");
inline const QByteArray CmdName_print_width = QByteArrayLiteral("\"print_width\"");
inline const QByteArray CmdName_pl_paper_length = QByteArrayLiteral("\"pl_paper_length\"");
inline const QByteArray CmdName_pl_mark_length = QByteArrayLiteral("\"pl_mark_length\"");
inline const QByteArray CmdName_cut_no_rewind = QByteArrayLiteral("\"cut_no_rewind\"");
inline const QByteArray CmdName_labeller_enable = QByteArrayLiteral("\"labeller_enable\"");
inline const QByteArray CmdName_sensor_gear = QByteArrayLiteral("\"sensor_gear\"");
inline const QByteArray CmdName_learn_threshold_level = QByteArrayLiteral("\"learn_threshold_level\"");
inline const QByteArray CmdName_learned_paper_cnt = QByteArrayLiteral("\"learned_paper_cnt\"");
// The key reads star, without a second t, in this constant and the next. The bytes follow the same
// spelling as the names.
inline const QByteArray CmdName_demo_star_x = QByteArrayLiteral("\"demo_star_x\"");
inline const QByteArray CmdName_demo_star_y = QByteArrayLiteral("\"demo_star_y\"");
inline const QByteArray CmdName_direction = QByteArrayLiteral("\"direction\"");
// Repeats the bytes of CmdName_print_last_label from the actions. The key alone does not tell an
// action from a parameter; the words that the sender puts around it do.
inline const QByteArray CmdName_print_last_label2 = QByteArrayLiteral("\"print_last_label\"");
inline const QByteArray CmdName_code_page = QByteArrayLiteral("\"code_page\"");

// Printer command languages.
inline const QByteArray CmdName_control_prefix = QByteArrayLiteral("\"control_prefix\"");
inline const QByteArray CmdName_format_prefix = QByteArrayLiteral("\"format_prefix\"");
inline const QByteArray CmdName_delimiter_char = QByteArrayLiteral("\"delimiter_char\"");
inline const QByteArray CmdName_label_width = QByteArrayLiteral("\"label_width\"");
inline const QByteArray CmdName_control_codes = QByteArrayLiteral("\"control_codes\"");
// These are ten printable bytes, eight for the name and two for the quotes. The constant contains
// no control byte itself and cannot be used where such a byte is expected.
inline const QByteArray CmdName_soh_code = QByteArrayLiteral("\"soh_code\"");
inline const QByteArray CmdName_stx_code = QByteArrayLiteral("\"stx_code\"");
inline const QByteArray CmdName_cr_code = QByteArrayLiteral("\"cr_code\"");
inline const QByteArray CmdName_cntby_code = QByteArrayLiteral("\"cntby_code\"");

// Serial.
inline const QByteArray CmdName_com_baud = QByteArrayLiteral("\"com_baud\"");
inline const QByteArray CmdName_com_flow = QByteArrayLiteral("\"com_flow\"");
// Here word and length are joined without an underscore, unlike pack_length or max_length;
// stopbits in the next key is joined in the same way.
inline const QByteArray CmdName_com_wordlength = QByteArrayLiteral("\"com_wordlength\"");
inline const QByteArray CmdName_com_stopbits = QByteArrayLiteral("\"com_stopbits\"");
inline const QByteArray CmdName_com_parity = QByteArrayLiteral("\"com_parity\"");

// Bluetooth.
inline const QByteArray CmdName_bt_name = QByteArrayLiteral("\"bt_name\"");
inline const QByteArray CmdName_bt_pwd = QByteArrayLiteral("\"bt_pwd\"");
inline const QByteArray CmdName_bt_simple_pairing = QByteArrayLiteral("\"bt_simple_pairing\"");
inline const QByteArray CmdName_bt_multiconn = QByteArrayLiteral("\"bt_multiconn\"");
inline const QByteArray CmdName_bt_randomaddr = QByteArrayLiteral("\"bt_randomaddr\"");

// Ethernet.
inline const QByteArray CmdName_eth_dhcp = QByteArrayLiteral("\"eth_dhcp\"");
inline const QByteArray CmdName_eth_ip = QByteArrayLiteral("\"eth_ip\"");
inline const QByteArray CmdName_eth_mask = QByteArrayLiteral("\"eth_mask\"");
inline const QByteArray CmdName_eth_gateway = QByteArrayLiteral("\"eth_gateway\"");
inline const QByteArray CmdName_eth_mac = QByteArrayLiteral("\"eth_mac\"");
inline const QByteArray CmdName_eth_switch = QByteArrayLiteral("\"eth_switch\"");
inline const QByteArray CmdName_eth_ip_v6 = QByteArrayLiteral("\"eth_ip_v6\"");
// The v6 keys cannot be derived by adding _v6 to each of the others. That works for eth_ip and
// eth_gateway, but eth_mask has no such partner: the subnet is given by this length key instead,
// so a loop over the plain names would produce a key that is not in the table.
inline const QByteArray CmdName_eth_subnet_length_v6 = QByteArrayLiteral("\"eth_subnet_length_v6\"");
inline const QByteArray CmdName_eth_gateway_v6 = QByteArrayLiteral("\"eth_gateway_v6\"");

// Wi-Fi.
inline const QByteArray CmdName_wlan_ssid = QByteArrayLiteral("\"wlan_ssid\"");
inline const QByteArray CmdName_wlan_key = QByteArrayLiteral("\"wlan_key\"");
// The key stops at mod, while wlan_eap_mode a few entries later has the final e. Each must keep
// its own spelling.
inline const QByteArray CmdName_wlan_mod = QByteArrayLiteral("\"wlan_mod\"");
inline const QByteArray CmdName_wlan_dhcp = QByteArrayLiteral("\"wlan_dhcp\"");
inline const QByteArray CmdName_wlan_ip = QByteArrayLiteral("\"wlan_ip\"");
inline const QByteArray CmdName_wlan_mask = QByteArrayLiteral("\"wlan_mask\"");
inline const QByteArray CmdName_wlan_gateway = QByteArrayLiteral("\"wlan_gateway\"");
inline const QByteArray CmdName_wlan_switch = QByteArrayLiteral("\"wlan_switch\"");
inline const QByteArray CmdName_wlan_eap_mode = QByteArrayLiteral("\"wlan_eap_mode\"");
// The last word is identify, with an f, both in the name and in the bytes. Someone looking for
// identity will not find it.
inline const QByteArray CmdName_wlan_eap_identify = QByteArrayLiteral("\"wlan_eap_identify\"");
inline const QByteArray CmdName_wlan_eap_username = QByteArrayLiteral("\"wlan_eap_username\"");
inline const QByteArray CmdName_wifi_check_switch = QByteArrayLiteral("\"wifi_check_switch\"");

// Clock.
inline const QByteArray CmdName_timestamp = QByteArrayLiteral("\"timestamp\"");
// Six separate keys, from year to second, stand beside the single timestamp. The table sets no
// order among them, so a caller that uses the parts decides the order itself.
inline const QByteArray CmdName_year = QByteArrayLiteral("\"year\"");
inline const QByteArray CmdName_month = QByteArrayLiteral("\"month\"");
inline const QByteArray CmdName_date = QByteArrayLiteral("\"date\"");
inline const QByteArray CmdName_hour = QByteArrayLiteral("\"hour\"");
inline const QByteArray CmdName_minute = QByteArrayLiteral("\"minute\"");
inline const QByteArray CmdName_second = QByteArrayLiteral("\"second\"");

// RFID.
inline const QByteArray CmdName_rfid_read_power = QByteArrayLiteral("\"rfid_read_power\"");
inline const QByteArray CmdName_rfid_write_power = QByteArrayLiteral("\"rfid_write_power\"");
inline const QByteArray CmdName_rfid_pos_offset = QByteArrayLiteral("\"rfid_pos_offset\"");

// The device object's words: firmware updates, the interface switches, the
// display, and the RFID and variable tests.
inline const QByteArray CmdName_dfu = QByteArrayLiteral("\"dfu\"");
inline const QByteArray CmdName_fs_fatfs_format_disk = QByteArrayLiteral("\"fs_fatfs_format_disk\"");
// One of three keys that end in ota, next to ota and enter_ota. The quotes keep them distinct even
// though the shorter names are contained in the longer ones.
inline const QByteArray CmdName_bt_enter_ota = QByteArrayLiteral("\"bt_enter_ota\"");
inline const QByteArray CmdName_bt_para_reset = QByteArrayLiteral("\"bt_para_reset\"");
// This cannot be built by appending to CmdName_font_download, because that constant already ends
// in a quote: adding _quick would put the suffix outside the quoted word.
inline const QByteArray CmdName_font_download_quick = QByteArrayLiteral("\"font_download_quick\"");
inline const QByteArray CmdName_bt_switch = QByteArrayLiteral("\"bt_switch\"");
inline const QByteArray CmdName_bt_svcmask = QByteArrayLiteral("\"bt_svcmask\"");
inline const QByteArray CmdName_bt_get_version = QByteArrayLiteral("\"bt_get_version\"");
inline const QByteArray CmdName_paper_width = QByteArrayLiteral("\"paper_width\"");
inline const QByteArray CmdName_ethernet_switch = QByteArrayLiteral("\"ethernet_switch\"");
// Separate from wlan_key in the Wi-Fi group. Since the closing quote of that one follows the y
// directly, neither constant is a prefix of the other.
inline const QByteArray CmdName_wlan_key_require = QByteArrayLiteral("\"wlan_key_require\"");
inline const QByteArray CmdName_display_language = QByteArrayLiteral("\"display_language\"");
inline const QByteArray CmdName_rfid_wr = QByteArrayLiteral("\"rfid_wr\"");
// The first variable keys; PrinterDevice::VarKeyName spells any other.
inline const QByteArray CmdName_V00 = QByteArrayLiteral("\"V00\"");
inline const QByteArray CmdName_V01 = QByteArrayLiteral("\"V01\"");
inline const QByteArray CmdName_V02 = QByteArrayLiteral("\"V02\"");
inline const QByteArray CmdName_V03 = QByteArrayLiteral("\"V03\"");
inline const QByteArray CmdName_V04 = QByteArrayLiteral("\"V04\"");

// Keys that no operation sends yet.
inline const QByteArray CmdName_print_test_page = QByteArrayLiteral("\"print_test_page\"");
inline const QByteArray CmdName_update_firmware = QByteArrayLiteral("\"update_firmware\"");
inline const QByteArray CmdName_bt_baud = QByteArrayLiteral("\"bt_baud\"");
inline const QByteArray CmdName_wlan_encry = QByteArrayLiteral("\"wlan_encry\"");
// Another byte string than wlan_mac among the queries, not a second name for it.
inline const QByteArray CmdName_get_wlan_mac = QByteArrayLiteral("\"get_wlan_mac\"");
inline const QByteArray CmdName_dpl = QByteArrayLiteral("\"dpl\"");
inline const QByteArray CmdName_sw_cutter = QByteArrayLiteral("\"sw_cutter\"");
inline const QByteArray CmdName_sw_peeloff = QByteArrayLiteral("\"sw_peeloff\"");
inline const QByteArray CmdName_pwm = QByteArrayLiteral("\"pwm\"");
inline const QByteArray CmdName_dis_of_tearoff = QByteArrayLiteral("\"dis_of_tearoff\"");
inline const QByteArray CmdName_dis_of_thermal = QByteArrayLiteral("\"dis_of_thermal\"");
inline const QByteArray CmdName_lcd_language = QByteArrayLiteral("\"lcd_language\"");
inline const QByteArray CmdName_lcd_pwd = QByteArrayLiteral("\"lcd_pwd\"");
inline const QByteArray CmdName_darkness = QByteArrayLiteral("\"darkness\"");
// Distinct from speed in the print parameters. The two differ on the wire, so they are not
// interchangeable.
inline const QByteArray CmdName_print_speed = QByteArrayLiteral("\"print_speed\"");
inline const QByteArray CmdName_label_top = QByteArrayLiteral("\"label_top\"");
inline const QByteArray CmdName_left_position = QByteArrayLiteral("\"left_position\"");
inline const QByteArray CmdName_unit = QByteArrayLiteral("\"unit\"");
inline const QByteArray CmdName_reference_x = QByteArrayLiteral("\"reference_x\"");
inline const QByteArray CmdName_reference_y = QByteArrayLiteral("\"reference_y\"");
inline const QByteArray CmdName_offset = QByteArrayLiteral("\"offset\"");
inline const QByteArray CmdName_shift_x = QByteArrayLiteral("\"shift_x\"");
inline const QByteArray CmdName_shift_y = QByteArrayLiteral("\"shift_y\"");
inline const QByteArray CmdName_country_code = QByteArrayLiteral("\"country_code\"");
inline const QByteArray CmdName_sns_tph = QByteArrayLiteral("\"sns_tph\"");
inline const QByteArray CmdName_cutter_cnt_reset = QByteArrayLiteral("\"cutter_cnt_reset\"");
inline const QByteArray CmdName_cut_piece = QByteArrayLiteral("\"cut_piece\"");
inline const QByteArray CmdName_mirron = QByteArrayLiteral("\"mirron\"");
inline const QByteArray CmdName_lcd_mcu_ver = QByteArrayLiteral("\"lcd_mcu_ver\"");
inline const QByteArray CmdName_lcd_osd_ver = QByteArrayLiteral("\"lcd_osd_ver\"");

// Actions and transfers of several quoted words.
inline const QByteArray CmdName_printer_action_tray = QByteArrayLiteral("\"printer_action\" \"tray\"");
// The backslashes matter more than they seem to. Unescaped, the three words would be adjacent C++
// literals, which the compiler joins into one run of text without spaces or quotes. The file name
// is a quoted word like the others, with its dot and extension inside the quotes.
inline const QByteArray CmdName_print_template_sample_text =
    QByteArrayLiteral("\"print\" \"template\" \"sample_text.prn\"");
inline const QByteArray CmdName_print_template_sample_barcode =
    QByteArrayLiteral("\"print\" \"template\" \"sample_barcode.prn\"");
inline const QByteArray CmdName_print_template_sample_graphic =
    QByteArrayLiteral("\"print\" \"template\" \"sample_graphic.prn\"");
inline const QByteArray CmdName_rfid_update_rfid_firmware = QByteArrayLiteral("\"rfid_update\" \"rfid_firmware\"");
// The second word is lcd_firmfile, not the lcd_firmware of the single-word constants, so joining
// the latter to lcd_update would give different bytes.
inline const QByteArray CmdName_lcd_update_lcd_firmfile = QByteArrayLiteral("\"lcd_update\" \"lcd_firmfile\"");
inline const QByteArray CmdName_lcd_update_lcd_resources = QByteArrayLiteral("\"lcd_update\" \"lcd_resources\"");
inline const QByteArray CmdName_lcd_update_lcd_logo = QByteArrayLiteral("\"lcd_update\" \"lcd_logo\"");
// Unlike the constants above, this one has its space inside a single pair of quotes. It is one
// quoted text of 15 characters, 17 bytes in all, and splitting it at the space would leave two
// pieces with one quote each. The heat counter below has the same form.
inline const QByteArray CmdName_get_counter_cut = QByteArrayLiteral("\"get_counter cut\"");
inline const QByteArray CmdName_get_counter_heat = QByteArrayLiteral("\"get_counter heat\"");

// The file-list query of another printer language, sent as a raw line.
inline const QByteArray CmdName_RawFileList = QByteArrayLiteral("~!F");

}  // namespace printer
