#pragma once
// The factory identity dialog (Form5): one row per identity value, each with a
// tick box, its choice and an edit button for its value list; the two
// self-test switches as radio groups. Showing it reads the printer's values
// back; OK writes the ticked rows. Both run on a thread of their own, so the
// dialog keeps painting while the printer is waited for.
#include <QDialog>

#include "production/FactoryIdentity.h"
#include "production/FactoryIdentityIo.h"
#include "production/FactoryLists.h"
#include "service/PortJobRunner.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace production::ui {

class FactoryIdentityDialog : public QDialog {
  Q_OBJECT
 public:
  explicit FactoryIdentityDialog(QWidget* parent = nullptr);
  ~FactoryIdentityDialog() override;

  // True once OK passed its input check: the printer was told to reset.
  bool SettingsSent() const { return settingsSent_; }

  void FormShow();
  void btnIPOKClick();
  void btnIPCancelClick();
  void ComboBox1Change();
  void ComboBox2Enter();
  void cmbZHeadCloseChange();
  // Entering a list's combo reloads it from its file.
  void ComboEnter(IdentityRow row);
  // An edit button: the row's list editor, then the lists it may have changed.
  void EditListClick(IdentityRow row);

  QCheckBox* Tick(IdentityRow row) const { return ticks_[At(row)]; }
  QComboBox* Combo(IdentityRow row) const { return combos_[At(row)]; }
  QPushButton* EditButton(IdentityRow row) const { return editButtons_[At(row)]; }
  // The radio groups' item: 0 disabled, 1 enabled.
  int SwitchItem(IdentityRow row) const;
  void SetSwitchItem(IdentityRow row, int item);
  bool Busy() const { return jobs_.Busy(); }
  bool WaitIdle(int timeoutMs) { return jobs_.WaitIdle(timeoutMs); }

  QPushButton *btnIPOK, *btnIPCancel;
  QLineEdit *txtSupport_PrtModelB, *txtSupport_SW_Eth, *txtSupport_SW_Com;

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildRows(QGridLayout* grid);
  void AddListRow(QGridLayout* grid, IdentityRow row);
  void AddSwitchRow(QGridLayout* grid, IdentityRow row, QLineEdit* note);
  void ApplyVisibility();
  void LoadList(IdentityRow row);
  void RefillPrinterNames();
  void ApplyReadBack(const IdentityReadBack& back);
  void ChooseReadValue(IdentityRow row, const QString& value);
  IdentityForm CollectForm() const;

  IdentityRules rules_;
  bool settingsSent_ = false;
  bool shownOnce_ = false;
  PerRow<QLabel*> labels_{};
  PerRow<QCheckBox*> ticks_{};
  PerRow<QComboBox*> combos_{};
  PerRow<QPushButton*> editButtons_{};
  PerRow<QWidget*> notes_{};
  QGroupBox *gpbSW_Eth = nullptr, *gpbSW_Com = nullptr;
  QButtonGroup *ethItems_ = nullptr, *comItems_ = nullptr;
  service::PortJobRunner jobs_;
};

// Opens the dialog modally over Parent and frees it when it closes; true when
// its OK sent the values, so the caller identifies the printer again.
bool OpenFactoryIdentityDialog(QWidget* parent);

}  // namespace production::ui
