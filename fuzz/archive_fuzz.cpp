// Feeds arbitrary bytes to the list-archive reader. The only rules: no crash, no hang, no leak, no
// assertion; a bad archive ends in a typed error. An archive that reads is saved and read again,
// and must then save to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "foundation/PersistentObjectList.h"
#include "foundation/VectorLists.h"

using namespace homara;

namespace {

// Exercises every value kind of the reader.
class TFuzzItem : public TPersistentObject {
  HOMARA_PERSISTENT_CLASS(TFuzzItem)
 public:
  void SaveToWriter(TVirtualWriter& w) const override {
    w.WriteInt(0);
    w.WriteStr(text);
    w.WriteFloat(real);
    w.WriteBool(flag);
  }
  void LoadFromReader(TVirtualReader& r) override {
    if (const int v = r.ReadInt(); v != 0) RaiseVersionError(v);
    text = r.ReadStr();
    real = r.ReadFloat();
    flag = r.ReadBool();
  }
  std::string text;
  double real = 0;
  bool flag = false;
};

// Lists do not own their items: free what the reader made, nested lists included.
void FreeDeep(TPersistentObjectList& list) {
  for (int i = 0; i < list.Count(); ++i)
    if (auto* inner = dynamic_cast<TPersistentObjectList*>(list[i].Object())) FreeDeep(*inner);
  list.Clean();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (RegisterPersistentClass<TFuzzItem>(), true);
  (void)registered;
  TPersistentObjectList list;
  try {
    list.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const std::runtime_error&) {
    FreeDeep(list);
    return 0;
  }
  const std::string first = list.SaveToText();
  FreeDeep(list);
  list.LoadFromText(first);
  if (list.SaveToText() != first) std::abort();
  FreeDeep(list);
  return 0;
}
