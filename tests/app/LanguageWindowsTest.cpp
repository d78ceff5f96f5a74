// The whole program's main window and the dialogs it opens, in each of the ten
// languages: where English shows a caption, the language shows one too. The
// English run also learns which keys the windows ask of the language files;
// each must have an English text unless the program reads it as optional.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QSet>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>

#include "app/ProgramSetup.h"
#include "config_pages/WifiPage.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LangKeyLog.h"
#include "core/LanguageFiles.h"
#include "main_window/WindowFixture.h"
#include "main_window/ui/DialogOpeners.h"
#include "platform/IniFile.h"
#include "platform/ui/ModalRunner.h"
#include "UnknownNames.h"
#include "config_pages/ReadProgress.h"
#include "main_window/ui/Navigation.h"
#include "main_window/ui/PrinterPanel.h"
#include "support/EventPump.h"
#include "support/SimDevice.h"

namespace {

const QString kEnglish = QStringLiteral("1033");

// A key the program reads but needs no text for: a text that, when present,
// replaces the detailed read report.
const char* const kOptionalKeys[] = {"readDataErrorTip"};

// Component path -> caption, for every named component of the windows shown
// (empty for those that show no caption of their own: edits, lists, frames).
using Captions = QMap<QString, QString>;

void AddItemCaptions(const QWidget& widget, const QString& path, Captions& out) {
  if (const auto* tabs = qobject_cast<const QTabWidget*>(&widget)) {
    for (int i = 0; i < tabs->count(); ++i) out.insert(path + u'/' + tabs->widget(i)->objectName(), tabs->tabText(i));
  } else if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
    for (int i = 0; i < combo->count(); ++i) out.insert(path + u'#' + QString::number(i), combo->itemText(i));
  } else if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget); view && view->model()) {
    for (int i = 0; i < view->model()->columnCount(); ++i)
      out.insert(path + u'^' + QString::number(i), view->model()->headerData(i, Qt::Horizontal).toString());
  }
}

// Plain, when given, collects the paths of the components that show no
// caption of their own.
void AddCaptions(const QWidget& root, const QString& scope, Captions& out, QSet<QString>* plain = nullptr) {
  out.insert(scope + QStringLiteral(":title"), root.windowTitle());
  for (const QWidget* widget : root.findChildren<QWidget*>()) {
    const QString name = widget->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || qobject_cast<QTabBar*>(widget->parentWidget()))
      continue;
    const QString path = scope + u':' + name;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
      out.insert(path, button->text());
    } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      if (label->pixmap().isNull()) out.insert(path, label->text());
    } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
      out.insert(path, group->title());
    } else {
      out.insert(path, QString());
      if (plain != nullptr) plain->insert(path);
    }
    AddItemCaptions(*widget, path, out);
  }
  for (const QAction* action : root.findChildren<QAction*>())
    if (!action->objectName().isEmpty()) out.insert(scope + u':' + action->objectName(), action->text());
}

class LanguageWindows : public WindowFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    WriteOption(QStringLiteral("Norvo_Norvo"));
    RegisterProgramParts();
    testapp::FailOnUnknownComponents();
  }

  // The captions of the main window, of each port dialog and of every dialog
  // the window's openers open, with Lcid as the saved language choice.
  Captions Snapshot(const QString& lcid, const QStringList& args = {}) {
    EXPECT_TRUE(core::SaveLanguageSetting(QStringLiteral("UtilityLanguage.ini"), lcid, QString()));
    Captions captions;
    RunProgram([&](MainWindow& window) {
      EXPECT_EQ(core::Language().langId, lcid);
      AddCaptions(window, QStringLiteral("frmSetTool"), captions, &plain_);
      platform::ui::ScopedModalHandler handler([&](QDialog& dialog) {
        AddCaptions(dialog, QString::fromLatin1(dialog.metaObject()->className()), captions, &plain_);
        return 0;
      });
      OpenPortDialogs(window);
      QStringList forms = mainwindow::Openers().Forms();
      forms.sort();
      for (const QString& form : forms) OpenForm(window, form, captions);
    }, args);
    // The fixture's own handler again: modal dialogs are cancelled.
    platform::ui::SetModalHandler([](QDialog&) { return 0; });
    return captions;
  }

  // The components of the snapshots that show no caption of their own.
  QSet<QString> plain_;

  static void OpenPortDialogs(MainWindow& window) {
    auto* types = window.findChild<QComboBox*>(QStringLiteral("cbbPortType"));
    auto* settings = window.findChild<QPushButton*>(QStringLiteral("btnPortSet"));
    ASSERT_TRUE(types && settings);
    for (int i = 0; i < types->count(); ++i) {
      types->setCurrentIndex(i);
      settings->click();
    }
  }

  // A dialog opens modally (the handler takes it) or shows itself as a window
  // of its own, which is read and closed here.
  void OpenForm(MainWindow& window, const QString& form, Captions& captions) {
    const QWidgetList before = QApplication::topLevelWidgets();
    mainwindow::Openers().Open(form, &window, 1);
    for (QWidget* shown : QApplication::topLevelWidgets()) {
      if (before.contains(shown) || !shown->isVisible()) continue;
      AddCaptions(*shown, form, captions, &plain_);
      shown->close();
    }
  }
};

TEST_P(LanguageWindows, ShowACaptionWhereEnglishHasOne) {
  const QString lcid = QString::fromStdString(GetParam());
  const Captions english = Snapshot(kEnglish);
  ASSERT_GT(english.size(), 500) << "the windows were not read";
  const Captions translated = Snapshot(lcid);
  QStringList empty;
  for (auto it = english.cbegin(); it != english.cend(); ++it) {
    if (it.value().trimmed().isEmpty()) continue;
    if (!translated.contains(it.key())) {
      empty << it.key() + QStringLiteral(" (not shown)");
    } else if (translated.value(it.key()).trimmed().isEmpty()) {
      empty << it.key() + QStringLiteral(" (English: ") + it.value() + u')';
    }
  }
  EXPECT_TRUE(empty.isEmpty()) << empty.size() << " empty captions:\n" << empty.join(u'\n').toStdString();
}

// Every key of the shipped language files, in any section.
QSet<QString> LanguageKeyNames() {
  QSet<QString> keys;
  const QDir folder(testenv::SourceResourcesDir());
  for (const QString& name : folder.entryList({QStringLiteral("UtilityLanguage*.ini")}, QDir::Files)) {
    const platform::IniFile file(folder.filePath(name));
    for (const QString& section : file.ReadSections())
      for (const QString& key : file.ReadSection(section)) keys.insert(key);
  }
  return keys;
}

// What no user should read: a caption that is its component's name or the
// name of a language key, a component left blank although the language has
// a text under its name, and a window without a title. In factory mode, so
// that the factory controls and menu show too.
class CaptionNames : public LanguageWindows {};

TEST_P(CaptionNames, ShowNoComponentOrKeyNameAndNoBlankTitle) {
  const QString lcid = QString::fromStdString(GetParam());
  const Captions captions = Snapshot(lcid, {QStringLiteral("-Factory")});
  ASSERT_GT(captions.size(), 500) << "the windows were not read";
  const QSet<QString> keys = LanguageKeyNames();
  const platform::IniFile language(testenv::SourceResourcesDir() + QStringLiteral("UtilityLanguage_") + lcid +
                                   QStringLiteral(".ini"));
  QStringList wrong;
  for (auto it = captions.cbegin(); it != captions.cend(); ++it) {
    const QString caption = it.value().trimmed();
    const QString component = it.key().section(u':', -1).section(u'/', -1);
    if (component == QLatin1String("title")) {
      if (caption.isEmpty()) wrong << it.key() + QStringLiteral(" has no title");
    } else if (!caption.isEmpty() && (caption == component || keys.contains(caption))) {
      wrong << it.key() + QStringLiteral(" shows the name ") + caption;
    } else if (caption.isEmpty() && !plain_.contains(it.key()) &&
               !language.ReadString(lcid, component).trimmed().isEmpty()) {
      wrong << it.key() + QStringLiteral(" is blank; its key reads ") + language.ReadString(lcid, component);
    }
  }
  EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " captions:\n" << wrong.join(u'\n').toStdString();

  // The factory button names the dialog it opens; the file fields of the
  // pages and dialogs that take no firmware are not called firmware files.
  const QString factoryIdentity = captions.value(QStringLiteral("production::ui::FactoryIdentityDialog:title"));
  ASSERT_FALSE(factoryIdentity.isEmpty());
  EXPECT_TRUE(captions.value(QStringLiteral("frmSetTool:Button9")).startsWith(factoryIdentity))
      << captions.value(QStringLiteral("frmSetTool:Button9")).toStdString();
  // The Wi-Fi page's hints name the lengths its writes hold to.
  const QString passwordHint = captions.value(QStringLiteral("frmSetTool:lblWPWDLen"));
  EXPECT_TRUE(passwordHint.contains(QString::number(config::kWifiPasswordMinLength)) &&
              passwordHint.contains(QString::number(config::kWifiPasswordMaxLength)))
      << passwordHint.toStdString();
  EXPECT_TRUE(
      captions.value(QStringLiteral("frmSetTool:lblWNameLen")).contains(QString::number(config::kWifiNameMaxLength)));
  const QString firmware = language.ReadString(lcid, QStringLiteral("grbDFU"));
  ASSERT_FALSE(firmware.isEmpty());
  for (const char* field : {"frmSetTool:lblFN_File", "frmSetTool:Label47", "frmSetTool:Label54", "frmSetTool:Label51",
                            "service::ui::KeyDownloadDialog:Label51"}) {
    ASSERT_TRUE(captions.contains(QLatin1String(field))) << field;
    EXPECT_FALSE(captions.value(QLatin1String(field)).contains(firmware, Qt::CaseInsensitive))
        << field << ": " << captions.value(QLatin1String(field)).toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionNames,
                         ::testing::Values("1033", "2052", "1028", "1036", "1034", "1049", "1041", "1046", "1042",
                                           "1045"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

INSTANTIATE_TEST_SUITE_P(Languages, LanguageWindows,
                         ::testing::Values("2052", "1028", "1036", "1034", "1049", "1041", "1046", "1042", "1045"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Every key the windows ask of the current language has an English text, so no
// language is checked against an empty reference.
TEST_F(LanguageWindows, EveryKeyTheWindowsReadHasAnEnglishText) {
  core::LangKeyLog& log = core::Context().Emplace<core::LangKeyLog>();
  const Captions captions = Snapshot(kEnglish);
  const platform::IniFile english(testenv::SourceResourcesDir() + QStringLiteral("UtilityLanguage_1033.ini"));
  QStringList keys = log.KeysOf(kEnglish).values();
  keys.sort();
  ASSERT_GT(keys.size(), 300);
  // The configuration pages ask for the key of every component's name and keep
  // the component's own caption when there is none: a key that names a
  // component is its caption, which the comparison of the languages checks.
  QSet<QString> componentNames;
  for (auto it = captions.cbegin(); it != captions.cend(); ++it) componentNames.insert(it.key().section(u':', -1));
  QStringList missing;
  for (const QString& key : keys) {
    const bool optional = std::any_of(std::begin(kOptionalKeys), std::end(kOptionalKeys),
                                      [&key](const char* o) { return key == QLatin1String(o); });
    const bool qtsOwn = key.startsWith(QLatin1String("qt_"));  // the pages' loop meets Qt's own parts too
    if (!optional && !qtsOwn && !componentNames.contains(key) && english.ReadString(kEnglish, key).isEmpty())
      missing << key;
  }
  EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
}

}  // namespace

namespace {

// A text no window has shown yet carries a "Reserved text" placeholder; once a
// window or a box shows it, it needs a real text.
TEST_F(LanguageWindows, ShowNoReservedText) {
  const Captions english = Snapshot(kEnglish);
  QStringList reserved;
  const QLatin1String marker("Reserved text");
  for (auto it = english.cbegin(); it != english.cend(); ++it)
    if (it.value().contains(marker)) reserved << it.key() + QStringLiteral(": ") + it.value();
  for (const platform::MessageRequest& message : dialogs_.Messages())
    if (message.title.contains(marker) || message.text.contains(marker))
      reserved << message.title + u' ' + message.text;
  EXPECT_TRUE(reserved.isEmpty()) << reserved.join(u'\n').toStdString();
}

}  // namespace

namespace {

// A language chosen while the program runs shows the main window as a start
// in that language does, once its pages were read and every work panel was
// brought forward: no control keeps the text of the language before.
class LanguageSwitch : public LanguageWindows {
 protected:
  // The window of a run on the simulated printer after a read of the pages
  // and a visit to every work panel; Then runs last.
  Captions Visited(const std::function<void(MainWindow&)>& then) {
    Captions captions;
    const QString model = QStringLiteral("Arvel A2");
    RunWithPrinter(model, testenv::ModelPersonality(model), [&](MainWindow& window, testenv::SimDevice&) {
      ASSERT_EQ(window.Printer().Combobox5->currentText(), model);
      auto* read = window.findChild<QPushButton*>(QStringLiteral("btnGet"));
      ASSERT_NE(read, nullptr);
      read->click();
      ASSERT_TRUE(PumpUntil([&] {
        return read->isEnabled() && core::Context().Get<config::ReadProgress>().ReadAllFinished();
      }));
      const QRegularExpression toolNames(QStringLiteral("^btnT_"));
      QList<QAbstractButton*> tools = window.findChildren<QAbstractButton*>(toolNames);
      std::sort(tools.begin(), tools.end(),
                [](const QObject* a, const QObject* b) { return a->objectName() < b->objectName(); });
      for (QAbstractButton* tool : tools)
        if (tool->isVisibleTo(&window) && tool->isEnabled()) window.Navigation().TBClick(tool);
      then(window);
      AddCaptions(window, QStringLiteral("frmSetTool"), captions);
    });
    return captions;
  }
};

TEST_P(LanguageSwitch, ShowsTheWindowAsAStartInThatLanguage) {
  const QString lcid = QString::fromStdString(GetParam());
  ASSERT_TRUE(core::SaveLanguageSetting(QStringLiteral("UtilityLanguage.ini"), lcid, QString()));
  const Captions started = Visited([](MainWindow&) {});
  ASSERT_TRUE(core::SaveLanguageSetting(QStringLiteral("UtilityLanguage.ini"), kEnglish, QString()));
  const Captions switched = Visited([&](MainWindow& window) {
    ChooseLanguage(window, lcid);
    ASSERT_EQ(core::Language().langId, lcid);
  });
  ASSERT_GT(started.size(), 500);
  QStringList differ;
  for (auto it = started.cbegin(); it != started.cend(); ++it)
    if (switched.value(it.key()) != it.value())
      differ << it.key() + QStringLiteral(": \"") + switched.value(it.key()) + QStringLiteral("\" for \"") +
                    it.value() + u'"';
  for (auto it = switched.cbegin(); it != switched.cend(); ++it)
    if (!started.contains(it.key())) differ << it.key() + QStringLiteral(" only after the switch");
  EXPECT_TRUE(differ.isEmpty()) << differ.size() << " differ:\n" << differ.join(u'\n').toStdString();
}

// The languages the fixture's edition offers.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageSwitch, ::testing::Values("2052", "1028", "1034", "1049", "1041"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
