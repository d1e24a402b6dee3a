// TMeshsGL: the document's container of contour and loft faces. It owns them.
#pragma once

#include "scene/BaseColl.h"

namespace homara {

class TMeshsGL : public TbaseColl {
 public:
  TMeshsGL() : TbaseColl(std::make_unique<TMeshColl>()) {}

  TMeshColl& Collection() { return static_cast<TMeshColl&>(List()); }
};

}  // namespace homara
