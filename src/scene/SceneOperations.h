// Operations shared by the whole scene model: the factory by kind code, duplication, list
// intersection, the sorts and small list scans.
#pragma once

#include <cstdint>
#include <memory>

#include "scene/Collections.h"

namespace homara {

// A new empty object of the class for a kind code (owned by the caller). Kinds outside the
// table give a plain TPickAbleObject. Vertices and lines (13 and 14 both give an empty open
// line, which Assign or loading then fills); kinds whose classes are not part of the program yet
// (walls, openings, faces, solids) give null until their classes are added to the table.
std::unique_ptr<TPickAbleObject> CreateByKind(TObjectKind kind);

// A new object of the source's kind with its content and name. Objects it references (vertices,
// lines) are shared, not copied. Where CreateByKind has no class yet, the source's own class
// makes the copy.
std::unique_ptr<TPickAbleObject> Duplicate(const TPickAbleObject& source);

// Removes from the list, walking from the end, every item the other list does not hold.
void KeepCommon(TGLObjectList& list, const TGLObjectList& other);

enum class TObjectSortKey : std::uint8_t {
  Tag = 0,  // Tag as a signed number, ascending
  KindAscending = 1,
  Mark = 2,  // ascending
  KindDescending = 3,
  OpeningType = 4,  // descending, prefabricated symbols' opening type
};

// Quicksort of the list (equal items in no particular order).
void SortObjects(TGLObjectList& list, TObjectSortKey key);
// Nearest centre first. Uses the objects' Tag.
void SortByDistance(TGLObjectList& list, const TVec3f& point);
// Sorts by address and removes duplicates.
void SortUnique(TGLObjectList& list);
// The same on a raw array; returns the new count.
int SortUnique(TPickAbleObject** items, int count);

// First index whose item's Owner is the given owner, or -1.
int IndexByOwner(const TGLObjectList& list, const TObjectOwner* owner);
// Sets the given EditState bits on every object of the list.
void MarkAll(const TGLObjectList& list, std::uint8_t bits);

}  // namespace homara
