// See WebLinks.h.
#include "ui/WebLinks.h"

#include <QString>

namespace homara {

TWebLinks& WebLinks() {
  static TWebLinks links;
  return links;
}

std::optional<QUrl> OpenableAddress(const std::string& address) {
  const QString text = QString::fromStdString(address).trimmed();
  if (text.isEmpty()) return std::nullopt;
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid()) return std::nullopt;
  const QString scheme = url.scheme().toLower();
  // Anything else (file:, javascript:, a program's own scheme) could run code on the user's desktop.
  if (scheme == QLatin1String("mailto")) {
    if (url.path().isEmpty()) return std::nullopt;
    return url;
  }
  if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty())
    return url;
  return std::nullopt;
}

}  // namespace homara
