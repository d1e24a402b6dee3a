// The 24-byte record image of the scene object base, written and read field by field.
#include <cstring>

#include "foundation/Gbk.h"
#include "scene/BaseObject.h"

namespace homara {

namespace {
constexpr std::size_t kKindAt = 0, kUndoAt = 1, kChangeAt = 2, kEditAt = 3, kOwnerAt = 4, kStateAt = 8,
                      kGroupAt = 9, kUseAt = 10, kNameAt = 12, kTagAt = 20;
}

void TPickAbleObject::WriteBaseImage(std::span<std::uint8_t, kBaseImageSize> out) const {
  std::memset(out.data(), 0, out.size());
  out[kKindAt] = KindByte(Kind());
  out[kUndoAt] = UndoState();
  out[kChangeAt] = ChangeFlags();
  out[kEditAt] = EditState();
  // The Owner slot at kOwnerAt and the Tag slot at kTagAt stay 0: pointers mean nothing in a file.
  out[kStateAt] = stateBits_;
  out[kGroupAt] = groupBits_;
  out[kUseAt] = static_cast<std::uint8_t>(useCount_ & 0xFF);
  out[kUseAt + 1] = static_cast<std::uint8_t>(useCount_ >> 8);
  const std::size_t n = name_.size() < kNameBytes ? name_.size() : kNameBytes;
  out[kNameAt] = static_cast<std::uint8_t>(n);
  std::memcpy(out.data() + kNameAt + 1, name_.data(), n);
  static_assert(kOwnerAt + 4 == kStateAt && kTagAt + 4 == kBaseImageSize);
}

void TPickAbleObject::ReadBaseImage(std::span<const std::uint8_t, kBaseImageSize> in) {
  StoreKind(KindOf(in[kKindAt]));
  SetUndoState(in[kUndoAt]);
  SetChangeFlags(in[kChangeAt]);
  SetEditState(in[kEditAt]);
  StoreStateBits(in[kStateAt]);
  groupBits_ = in[kGroupAt];
  useCount_ = static_cast<std::uint16_t>(in[kUseAt] | (in[kUseAt + 1] << 8));
  std::size_t n = in[kNameAt];
  if (n > kNameBytes) n = kNameBytes;
  const char* text = reinterpret_cast<const char*>(in.data() + kNameAt + 1);
  name_ = CutGbk(std::string_view(text, n), kNameBytes);
}

}  // namespace homara
