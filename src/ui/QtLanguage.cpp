// See QtLanguage.h.
#include "ui/QtLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace homara {
namespace {

// Debian ships the catalogues in qt6-translations-l10n; "qtbase" holds every text of the widgets
// the program uses.
constexpr const char* kCatalogue = "qtbase";
const QLocale kChinese(QLocale::Chinese, QLocale::China);

// Holds null until an install has succeeded, so it doubles as the record of whether the catalogue
// is in.
std::unique_ptr<QTranslator>& Installed() {
  static std::unique_ptr<QTranslator> translator;
  return translator;
}

}  // namespace

bool InstallQtTranslations() {
  if (Installed()) return true;
  if (QCoreApplication::instance() == nullptr) return false;
  auto translator = std::make_unique<QTranslator>();
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // Tries qtbase_zh_CN first, then shorter names such as qtbase_zh.
  if (!translator->load(kChinese, QString::fromLatin1(kCatalogue), QStringLiteral("_"), folder)) return false;
  if (!QCoreApplication::installTranslator(translator.get())) return false;
  // Qt does not take ownership of an installed translator, so it is kept alive here until
  // RemoveQtTranslations.
  Installed() = std::move(translator);
  return true;
}

void RemoveQtTranslations() {
  if (!Installed()) return;
  // Without an application there is nothing to unregister from; the translator is then just freed.
  if (QCoreApplication::instance() != nullptr) QCoreApplication::removeTranslator(Installed().get());
  Installed().reset();
}

}  // namespace homara
