// Base of the editable things that are not scene objects (camera, tracer, selection manager,
// tools): the option bar's property protocol and their own change report.
#pragma once

#include <string>

#include "scene/PropertyInfo.h"

namespace homara {

class TEditAbleObject {
 public:
  TEditAbleObject() = default;
  TEditAbleObject(const TEditAbleObject&) = delete;
  TEditAbleObject& operator=(const TEditAbleObject&) = delete;
  virtual ~TEditAbleObject() = default;

  // Indices are 1-based. The base has no properties: kind None, writes ignored.
  virtual void GetProperty(int index, TPropertyInfo& info);
  virtual void SetProperty(int index, const TPropertyInfo& info);
  // The choice list of a Choice property as one byte string (entries separated by NUL).
  virtual void GetChoices(int index, std::string& text);
  virtual void GetTitle(std::string& text);
  virtual int PropertyCount();

  // Reports a change to the document (the option bar refreshes). Unlike scene objects there is
  // no owner test: whoever holds an editable object wants to hear of it.
  void Changing();
};

}  // namespace homara
