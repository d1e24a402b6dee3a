// TSolidsGL: the document's container of groups, components, bands and proxies. It owns them.
#pragma once

#include "scene/BaseColl.h"

namespace homara {

class TSolidsGL : public TbaseColl {
 public:
  TSolidsGL() : TbaseColl(std::make_unique<TSolidColl>()) {}

  TSolidColl& Collection() { return static_cast<TSolidColl&>(List()); }
};

}  // namespace homara
