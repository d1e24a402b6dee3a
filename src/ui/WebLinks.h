// The web addresses the help menu and the fatal-error box name: settings, empty by default. An
// address is opened only when it is set and of scheme http, https or mailto.
#pragma once

#include <QUrl>
#include <optional>
#include <string>

namespace homara {

struct TWebLinks {
  std::string Blog;         // 我的博客
  std::string Forum;        // 我的论坛
  std::string SupportMail;  // named in the fatal-error box ("name@host", no scheme)
};

TWebLinks& WebLinks();

// The address as a URL the desktop may open; nullopt when empty, malformed or of another scheme.
std::optional<QUrl> OpenableAddress(const std::string& address);

}  // namespace homara
