// TForm1's help menu (help page, web addresses, about), the first-run seam and the fatal
// shutdown after a program fault.
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/AppState.h"
#include "foundation/FileUtils.h"
#include "foundation/ProgramFolder.h"
#include "ui/Art.h"
#include "ui/DialogHosts.h"
#include "ui/MainWindow.h"
#include "ui/RecoveryKeeper.h"
#include "ui/UserPrompts.h"
#include "ui/WebLinks.h"

// Resources of a static library are registered by hand; outside any namespace, as Qt requires.
static void RegisterUiResources() { Q_INIT_RESOURCE(ui); }

namespace homara {
namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

const char* const kHelpFileName = "help.html";

// Writes the help page the program carries to the program folder; false when it cannot.
bool WriteHelpFile(const QString& target) {
  RegisterUiResources();
  QFile source(QStringLiteral(":/homara/help.html"));
  if (!source.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = source.readAll();
  QFile out(target);
  if (out.exists() && out.size() == bytes.size()) return true;
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return out.write(bytes) == bytes.size();
}

}  // namespace

void TForm1::ShowHelp() {
  const QString path = QString::fromStdString(ProgramFilePath(kHelpFileName));
  // The page is written from the program's own copy; a folder that refuses it leaves it missing,
  // and a missing page is reported rather than handed to the desktop.
  WriteHelpFile(path);
  if (!QFileInfo(path).isFile() || !OpenExternal(QUrl::fromLocalFile(path))) {
    ShowError(Utf8("无法访问") + QLatin1String(kHelpFileName));
  }
}

void TForm1::OpenWebLink(const std::string& address) {
  const std::optional<QUrl> url = OpenableAddress(address);
  if (!url || !OpenExternal(*url)) ShowError(Utf8("无法访问"));
}

void TForm1::ShowAbout() {
  TModalForm* host = TModalForm::Instance();
  if (host == nullptr) return;
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("AboutBox"));
  auto* layout = new QVBoxLayout(box);
  auto* picture = new QLabel(box);
  picture->setPixmap(QPixmap::fromImage(SplashPicture().scaledToWidth(318, Qt::SmoothTransformation)));
  picture->setAlignment(Qt::AlignCenter);
  auto* text = new QLabel(AppTitle() + QStringLiteral("  ") + QString::fromStdString(FileVersionText()), box);
  text->setAlignment(Qt::AlignCenter);
  layout->addWidget(picture);
  layout->addWidget(text);
  host->SetMode(5);
  host->SetBox(box);
  host->Run();
  host->SetBox(nullptr);
}

// First run of an installation: the settings reader calls this when run.ini's 运行记录 is not
// above 0, after telling the user. It is where the program will write its help page and its
// set-up program (HM_Update) next to itself and start it to create shortcuts and file
// associations. That set-up program is still to come, so for now the step does nothing.
void TForm1::FirstRunSetup() {}

void TForm1::FatalShutdown() {
  if (fatalRunning_) return;
  fatalRunning_ = true;
  // The work is kept first: the boxes below may never show in a program that is failing.
  if (recovery_) recovery_->WriteBeforeShutdown();
  // Tool-bar places are read from the screen: take them while the window still shows.
  if (commands_) commands_->Placement(0);
  hide();
  // An OpenGL start-up failure has already shown its own box and has nothing to back up.
  if (AppState().FatalCode != 3) {
    const std::string& mail = WebLinks().SupportMail;
    ShowError(Utf8("程序必须关闭,请备份文件!由此为您带来的不便,开发者深怀歉意!如果您愿意帮助[Homara]改进,"
                   "请将备份的文件邮递至 ") +
              (mail.empty() ? Utf8("开发者") : QString::fromStdString(mail)) + Utf8(",不胜感谢!"));
    AppState().Modified = true;
    try {
      if (BackupOffer) BackupOffer();
    } catch (...) {
      // The backup is an offer; a second failure must not stop the shutdown.
    }
  }
  try {
    closing_ = true;
    ReleaseDocument();
  } catch (...) {
  }
  if (Terminate) Terminate();
}

}  // namespace homara
