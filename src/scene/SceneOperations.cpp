// The factory by kind code, duplication, the sorts and list scans of the scene model.
#include "scene/SceneOperations.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <typeinfo>
#include <vector>

#include "scene/CircleGL.h"
#include "scene/LineGL.h"
#include "scene/MeshGL.h"
#include "scene/RectGL.h"
#include "scene/VertexGL.h"

namespace homara {

// Creates scene objects by kind, copies them, and sorts, filters or marks lists of them. Duplicate
// starts from the factory and falls back on the source's own NewEmpty when the factory gives null
// or another class. The sorts share one three-way comparison, and SortByDistance reuses the tag
// sort by writing its key into each object's Tag, so tags held before that call are lost.
std::unique_ptr<TPickAbleObject> CreateByKind(TObjectKind k) {
  switch (k) {
    case TObjectKind::Vertex:
      return std::make_unique<TVertexGL>();
    case TObjectKind::OpenLine:
    case TObjectKind::ClosedLine:
      return std::make_unique<TLineGL>();
    case TObjectKind::Rect:
      return std::make_unique<TRectGL>();
    case TObjectKind::Circle:
      return std::make_unique<TCircleGL>();
    case TObjectKind::Contour:
      return std::make_unique<TContourGL>();
    case TObjectKind::Perfab:
    case TObjectKind::Wall:
    case TObjectKind::Hole:
    case TObjectKind::Loft:
    case TObjectKind::Group:
    case TObjectKind::Ghost:
    case TObjectKind::Band:
    case TObjectKind::Proxy:
      return nullptr;
    // Library resources, undo presence entries, the unproduced line kinds and unknown byte codes
    // become plain base objects that carry the kind they were given.
    default:
      return std::make_unique<TPickAbleObject>(k);
  }
}

std::unique_ptr<TPickAbleObject> Duplicate(const TPickAbleObject& source) {
  std::unique_ptr<TPickAbleObject> copy = CreateByKind(source.Kind());
  // An object of another class than the kind's (a test probe, a class still to come) copies
  // itself, so that Assign sees its own class.
  const TPickAbleObject* made = copy.get();
  // The null test must come first, because typeid of a dereferenced null pointer to a polymorphic
  // class throws.
  if (made == nullptr || typeid(*made) != typeid(source)) copy = source.NewEmpty();
  copy->Assign(source);
  copy->SetName(source.Name());
  return copy;
}

void KeepCommon(TGLObjectList& list, const TGLObjectList& other) {
  // Running from the end keeps the indices still to be visited valid after a Delete.
  for (int i = list.Count() - 1; i >= 0; --i)
    if (!other.Contains(list.Object(i))) list.Delete(i);
}

namespace {

template <class Key>
int Compare(Key a, Key b) {
  // Comparing instead of subtracting avoids overflow for distant integers and also works for
  // scoped enumerations.
  return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

void SortObjects(TGLObjectList& list, TObjectSortKey key) {
  auto object = [](const TListItem& item) { return item.As<TPickAbleObject>(); };
  TListSortCompare compare;
  switch (key) {
    case TObjectSortKey::Tag:
      // The comparison captures the local object helper by reference, so it must not outlive this
      // function.
      compare = [&](const TListItem& a, const TListItem& b) {
        return Compare(object(a)->Tag(), object(b)->Tag());
      };
      break;
    case TObjectSortKey::KindAscending:
      compare = [&](const TListItem& a, const TListItem& b) {
        return Compare(object(a)->Kind(), object(b)->Kind());
      };
      break;
    case TObjectSortKey::Mark:
      compare = [&](const TListItem& a, const TListItem& b) {
        return Compare(object(a)->GetMark(), object(b)->GetMark());
      };
      break;
    case TObjectSortKey::KindDescending:
      compare = [&](const TListItem& a, const TListItem& b) {
        // The operands are swapped to put the highest kind first.
        return Compare(object(b)->Kind(), object(a)->Kind());
      };
      break;
    case TObjectSortKey::OpeningType:
      compare = [&](const TListItem& a, const TListItem& b) {
        return Compare(object(b)->OpeningType(), object(a)->OpeningType());
      };
      break;
  }
  list.Sort(compare);
}

void SortByDistance(TGLObjectList& list, const TVec3f& point) {
  for (int i = 0; i < list.Count(); ++i) {
    TPickAbleObject* object = list.Object(i);
    TVec3f center{};
    float radius = 0;
    object->GetCenter(center, radius);
    const TVec3f d = center - point;
    // Negative floats compared as signed integers order by growing magnitude: nearest first.
    const float key = -1.0f - (d.x * d.x + d.y * d.y + d.z * d.z);
    object->SetTag(std::bit_cast<std::int32_t>(key));
  }
  SortObjects(list, TObjectSortKey::Tag);
}

int SortUnique(TPickAbleObject** items, int count) {
  if (count <= 0) return 0;
  // Sorting by address brings equal pointers together, which std::unique needs. For B, A, B with A
  // at the lower address the result is A, B and a count of 2; entries past the count are
  // leftovers.
  std::sort(items, items + count, std::less<TPickAbleObject*>());
  return static_cast<int>(std::unique(items, items + count) - items);
}

void SortUnique(TGLObjectList& list) {
  std::vector<TPickAbleObject*> items(static_cast<std::size_t>(list.Count()));
  for (int i = 0; i < list.Count(); ++i) items[static_cast<std::size_t>(i)] = list.Object(i);
  const int n = SortUnique(items.data(), list.Count());
  // The list ends in address order, so its earlier sequence is lost.
  list.SetCount(n);
  for (int i = 0; i < n; ++i) list.Put(i, items[static_cast<std::size_t>(i)]);
}

int IndexByOwner(const TGLObjectList& list, const TObjectOwner* owner) {
  // The first match wins, and a null owner finds the first object that belongs to no container.
  for (int i = 0; i < list.Count(); ++i)
    if (list.Object(i)->Owner() == owner) return i;
  return -1;
}

void MarkAll(const TGLObjectList& list, std::uint8_t bits) {
  for (int i = 0; i < list.Count(); ++i) {
    TPickAbleObject* object = list.Object(i);
    // The new bits are added by OR, so selection bits already set stay.
    object->SetEditState(static_cast<std::uint8_t>(object->EditState() | bits));
  }
}

}  // namespace homara
