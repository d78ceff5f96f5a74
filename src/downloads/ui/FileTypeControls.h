#pragma once
// The file kind and command-language choices of the files row (group
// gpbDLFiles): the kind (image, template, auto template), the language the
// image is sent in for FileTypePplModels (ComboBox2, written to the printer
// when chosen), the hidden language choice cmbPPL that the file names follow,
// and the image magnification. The files row owns it and hands it the file
// field, which every change of kind clears.
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace downloads {

class FileTypeControls : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kImageKindIndex = 0;
  static constexpr int kTemplateKindIndex = 1;

  FileTypeControls(QLineEdit& filePath, QWidget* parent);

  // With no kind chosen: the image kind, an empty file field and, on Refresh,
  // the controls that follow the kind.
  void ResetFileTypeSelection(bool refresh);
  // The language and magnification controls for the chosen kind and model.
  void UpdateFileTypeControls();
  void cmbFileTypeChange() { UpdateFileTypeControls(); }
  // On the open port: the DPL control-code set, after the language was read or written.
  void cmbPPLChange();
  // Writes the chosen language to the printer; the stored-file lists no longer
  // hold its files, and the template buttons follow for TemplateEnableModels.
  void ComboBox2Change();
  // The model's languages with the printer's one chosen (after the language was read).
  void FillLanguageChoice();

  QLabel* lblFT_File;
  QComboBox* cmbFileType;
  QLabel* lblPPL_File;
  QComboBox* ComboBox2;
  QComboBox* cmbPPL;
  QLabel* lblImageTimes;
  QComboBox* cmbImageTimes;

 private:
  void FollowFilesPage(bool languageRead);
  // On the open port after a language write: the control-code set, and the
  // choice back on the language in force when the printer did not take it.
  void FollowWrite(const QString& ppl, bool taken);
  void ShowLanguageInForce();

  QLineEdit& filePath_;
};

}  // namespace downloads
