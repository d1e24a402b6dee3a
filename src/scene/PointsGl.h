// TPointsGl: the document's container of vertices. It owns them.
#pragma once

#include "scene/BaseColl.h"

namespace homara {

class TPointsGl : public TbaseColl {
 public:
  TPointsGl() : TbaseColl(std::make_unique<TVertexColl>()) {}

  TVertexColl& Collection() { return static_cast<TVertexColl&>(List()); }
};

}  // namespace homara
