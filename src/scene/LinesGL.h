// TLinesGL: the document's container of lines of every kind (open, closed, shaped, walls, openings). It owns
// them.
#pragma once

#include "scene/BaseColl.h"

namespace homara {

class TLinesGL : public TbaseColl {
 public:
  TLinesGL() : TbaseColl(std::make_unique<TLineColl>()) {}

  TLineColl& Collection() { return static_cast<TLineColl&>(List()); }
};

}  // namespace homara
