// Qt's own dialogs, opened by the real main window, in the program's language.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>

#include "InstalledBefore.h"
#include "foundation/FakePlatform.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "ui/MainWindow.h"
#include "ui/QtLanguage.h"

namespace homara {
namespace {

bool HasChinese(const QString& text) {
  return std::any_of(text.begin(), text.end(),
                     [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

// The texts of the buttons and labels of the next modal dialog, which is then cancelled.
QStringList TextsOfNextDialog(const std::function<void()>& open) {
  QStringList texts;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    poll.stop();
    for (const QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
      if (b->isVisible() && !b->text().isEmpty()) texts << b->text();
    for (const QLabel* l : dialog->findChildren<QLabel*>())
      if (l->isVisible() && !l->text().isEmpty()) texts << l->text();
    dialog->reject();
  });
  poll.start(20);
  open();
  return texts;
}

// Qt drew its file dialogs and standard buttons in English inside a Chinese program.
TEST(QtLanguage, TheMainWindowsFileDialogsAndInputBoxSpeakChinese) {
  TFakePlatform platform;
  TMainWindowSetup setup(kBoxNo);
  ASSERT_TRUE(InstallQtTranslations()) << "Qt's Chinese catalogue (qt6-translations-l10n) is missing";
  {
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    struct TCase {
      const char* what;
      std::function<void()> open;
    };
    const TCase cases[] = {
        {"打开", [&] { form.Commands().Execute("AOpen"); }},
        {"另存为", [&] { form.Commands().Execute("ASaveAs"); }},
        {"导出", [&] { form.Commands().Execute("AExport"); }},
        {"签名 box",
         [] {
           std::string signature;
           UIRequest(kRequestSignature, &signature);
         }},
    };
    for (const TCase& c : cases) {
      const QStringList texts = TextsOfNextDialog(c.open);
      ASSERT_FALSE(texts.isEmpty()) << c.what;
      for (const QString& text : texts) {
        // File names, filters and the preview's "(None)" are the program's own; everything Qt
        // wrote itself is Chinese.
        if (text.contains(QLatin1Char('.')) || text.contains(QLatin1Char('/'))) continue;
        if (text == QLatin1String("(None)") || text == QLatin1String("Invalid image")) continue;
        EXPECT_TRUE(HasChinese(text)) << c.what << ": " << text.toStdString();
      }
    }
  }
  RemoveQtTranslations();
}

}  // namespace
}  // namespace homara
