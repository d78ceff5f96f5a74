#pragma once
// The USB printer ports the USB port dialog offers, as a value list: the value
// is what follows "USB," in a descriptor (the device name), the caption what
// the user sees (the device name, its device and, when the system knows it,
// its product: "lp0: /dev/usb/lp0 (Label 4)").
#include <QList>

#include "program/value_lists/ValueList.h"
#include "platform/device/UsbListing.h"

namespace ports {

valuelists::ValueList BuildUsbPortList(const QList<platform::device::UsbPrinterEntry>& entries);
// The text the dialog shows for one listed entry before it opens.
QString UsbEntryText(const platform::device::UsbPrinterEntry& entry);

// The USB port setting for a chosen list value: "USB," and the value, or
// "USB" when nothing was found.
QString UsbDescriptorFor(const QString& value, bool found);
// The value of the list that a setting "USB,<value>" names; empty otherwise.
QString UsbValueOfSetting(const QString& setting);
// The listed value a setting names: its own, or, for a setting of an earlier
// version that named the device ("USB,lpN"), the value of that device.
QString UsbListedValueOfSetting(const QString& setting, const QList<platform::device::UsbPrinterEntry>& entries);

}  // namespace ports
