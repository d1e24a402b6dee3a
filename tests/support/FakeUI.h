// TFakeUI: the stand-in main window of the tests that run without one. It installs itself as the
// user interface, records every notice and request, and answers a request only as a test tells
// it to (false otherwise, as the real window does for a code whose subject is not built yet).
// A request or an answer for a code the main window does not know (UIRequestTable.h) fails the
// test, so that the core's tests cannot lean on requests no window will ever answer.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "UIRequestTable.h"
#include "foundation/UIBridge.h"

namespace homara {

class TFakeUI : public TUIBridge {
 public:
  struct TCall {
    int Code;
    void* Data;
  };
  // Reads and fills the request's data; the result is the request's answer.
  using TAnswer = std::function<bool(void* data)>;

  TFakeUI() { InstallUIBridge(this); }
  ~TFakeUI() override {
    if (InstalledUIBridge() == this) InstallUIBridge(nullptr);
  }
  TFakeUI(const TFakeUI&) = delete;
  TFakeUI& operator=(const TFakeUI&) = delete;

  void Notify(int code) override {
    Notifies.push_back(code);
    if (OnNotify) OnNotify(code);
  }

  bool Request(int code, void* data) override {
    Requests.push_back({code, data});
    if (FindRequestRow(code) == nullptr)
      ADD_FAILURE() << "UIRequest " << code << " is no request of the main window";
    const auto found = answers_.find(code);
    return found != answers_.end() && found->second && found->second(data);
  }

  // How the stand-in answers one code from now on.
  void Answer(int code, TAnswer answer) {
    if (FindRequestRow(code) == nullptr)
      ADD_FAILURE() << "UIRequest " << code << " is no request of the main window";
    answers_[code] = std::move(answer);
  }

  int Count(int notice) const {
    return static_cast<int>(std::count(Notifies.begin(), Notifies.end(), notice));
  }

  std::vector<int> Notifies;
  std::vector<TCall> Requests;
  // Called after each notice is recorded: a test's window reacting to it.
  std::function<void(int code)> OnNotify;

 private:
  std::map<int, TAnswer> answers_;
};

}  // namespace homara
