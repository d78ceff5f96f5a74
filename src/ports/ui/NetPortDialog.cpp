/*
 * Edits a network port as four octets and a TCP port, splitting a stored descriptor into the edits
 * when shown and joining them again on OK. Typing is filtered key by key; whether the whole
 * address is usable is decided only when PortDialog checks the joined descriptor. The helper made
 * in the constructor serves the four octets, while this class's event filter serves the TCP port
 * edit.
 */
#include "ports/ui/NetPortDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "core/AppContext.h"
#include "core/ui/NamedWidget.h"
#include "ports/PortKinds.h"
#include "ports/PortMemory.h"
#include "ports/ui/PortWidgets.h"
#include "program/SettingsStore.h"
#include "core/ui/IpInputHelper.h"

namespace ports::ui {

namespace {

// The address and port the dialog shows until the user types another.
constexpr std::array kInitialOctets = {"192", "168", "1", "250"};
constexpr auto kInitialTcpPort = "9100";

QLabel* Dot(QWidget* parent) { return new QLabel(QStringLiteral("."), parent); }

}  // namespace

// Members are initialized in the order the header declares them, which puts ipHelper_ after the
// edits it is given; declared earlier, it would receive unset pointers.
NetPortDialog::NetPortDialog(QWidget* parent)
    : PortDialog("frmNetSet", ports::kKindNet, parent),
      txtIP1(ports::ui::NamedEdit("txtIP1", QLatin1String(kInitialOctets[0]), this)),
      txtIP2(ports::ui::NamedEdit("txtIP2", QLatin1String(kInitialOctets[1]), this)),
      txtIP3(ports::ui::NamedEdit("txtIP3", QLatin1String(kInitialOctets[2]), this)),
      txtIP4(ports::ui::NamedEdit("txtIP4", QLatin1String(kInitialOctets[3]), this)),
      lblIP(core::Named<QLabel>("lblIP", this)),
      lblSubnetMask(core::Named<QLabel>("lblSubnetMask", this)),
      edtSubnetMask(ports::ui::NamedEdit("edtSubnetMask", QLatin1String(kInitialTcpPort), this)),
      btnIPOK(ports::ui::NamedButton("btnIPOK", this)),
      btnIPCancel(ports::ui::NamedButton("btnIPCancel", this)),
      ipHelper_(new IpInputHelper(txtIP1, txtIP2, txtIP3, txtIP4, this)) {
  ipHelper_->HookEdits();
  auto* address = new QHBoxLayout;
  address->addWidget(lblIP);
  for (QLineEdit* octet : Octets()) {
    // Wide enough for four zeros in the font of this moment plus 12 pixels, which leaves room
    // beyond the three digits of an octet.
    octet->setMaximumWidth(octet->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    // A dot goes before each octet except the first, so four edits get three dots.
    if (octet != txtIP1) address->addWidget(Dot(this));
    address->addWidget(octet);
  }
  auto* port = new QHBoxLayout;
  port->addWidget(lblSubnetMask);
  port->addWidget(edtSubnetMask);
  port->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(address);
  layout->addLayout(port);
  layout->addLayout(ports::ui::ButtonRow(btnIPOK, btnIPCancel));
  // Without this, eventFilter would not see the keys typed into the TCP port edit.
  edtSubnetMask->installEventFilter(this);
  connect(btnIPOK, &QPushButton::clicked, this, &NetPortDialog::btnIPOKClick);
  connect(btnIPCancel, &QPushButton::clicked, this, &NetPortDialog::btnIPCancelClick);
  btnIPOK->setDefault(true);
  FixFrame();
}

void NetPortDialog::FormShow() {
  setWindowTitle(LangText("FormETH_Caption"));
  btnIPOK->setText(LangText("FormCOM_btnOK"));
  btnIPCancel->setText(LangText("FormCOM_btnCancel"));
  lblIP->setText(LangText("lblIP"));
  lblSubnetMask->setText(LangText("FormETH_lblPort"));
  LoadIconAndFont();
  // The address remembered for the model, else the one in use; the edits keep
  // their texts when neither has the form of three parts.
  const ports::RememberedPort remembered =
      ports::ReadRememberedPort(core::Context().Find<program::SettingsStore>(), PortKeyModel);
  std::optional<ports::NetFields> fields;
  if (remembered.kindText.toInt() == ports::kKindNet) fields = ports::SplitNetDescriptor(remembered.descriptor);
  // Also reached when the remembered kind is NET but its descriptor does not split, so an
  // unreadable entry falls back to the port in use.
  if (!fields) fields = ports::SplitNetDescriptor(DescriptorInUse());
  if (!fields) return;
  for (size_t i = 0; i < 4; ++i) Octets()[i]->setText(fields->octets[i]);
  edtSubnetMask->setText(fields->tcpPort);
}

ports::NetFields NetPortDialog::Fields() const {
  return {{txtIP1->text(), txtIP2->text(), txtIP3->text(), txtIP4->text()}, edtSubnetMask->text()};
}

void NetPortDialog::btnIPOKClick() { ConfirmDescriptor(ports::BuildNetDescriptor(Fields())); }

void NetPortDialog::btnIPCancelClick() { reject(); }

bool NetPortDialog::CheckImportNumber(QChar key) { return IsDigitOrBackspace(key); }

bool NetPortDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edtSubnetMask) return false;
  const std::optional<QChar> key = TypedCharacter(event);
  // True swallows the event, so a typed letter never reaches the edit; an event without a typed
  // character passes on.
  return key && !CheckImportNumber(*key);
}

}  // namespace ports::ui
