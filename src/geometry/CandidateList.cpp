// See CandidateList.h.
#include "geometry/CandidateList.h"

#include <algorithm>

#include "scene/VertexGL.h"

namespace homara {

// Keeps the shortest candidate segments in two ways. AddCandidate maintains the list one segment
// at a time and, once it is full, relies on its order, longest first. The collector buffers offers
// unsorted, trims them now and then, and sorts only when MoveInto hands them over in that same
// order.
void AddCandidate(TSegmentList& list, TVertexGL* a, TVertexGL* b) {
  const int n = list.Count();
  const std::int32_t key = LengthKey(*a, *b);
  if (n < kMaxCandidates - 1) {
    list.Add(a, b, key);
    return;
  }
  if (n == kMaxCandidates - 1) {
    list.Add(a, b, key);
    list.Sort();
    return;
  }
  // Sorted longest first: the new one goes in order, the longest leaves.
  if (key < list.Last()->Key) {
    list.Add(a, b, key);
  } else if (key < list.Items(0)->Key) {
    int low = 0, high = n;  // first position whose key is below the new one
    // With keys 9 7 5 3 and a new key 6, low ends at 2, giving 9 7 6 5 3 before the 9 goes.
    while (low < high) {
      const int mid = (low + high) / 2;
      if (list.Items(mid)->Key < key)
        high = mid;
      else
        low = mid + 1;
    }
    list.Insert(low, new TSegmentGL{key, a, b});
  } else {
    return;
  }
  list.Delete(0, true);
}

void TCandidateCollector::Offer(TVertexGL* a, TVertexGL* b) {
  offers_.push_back({LengthKey(*a, *b), a, b});
  // A trim leaves a quarter of the buffer, so its linear cost is spread over the many offers
  // before the next one.
  if (offers_.size() >= 4 * static_cast<std::size_t>(kMaxCandidates)) Trim();
}

void TCandidateCollector::Trim() {
  if (offers_.size() <= static_cast<std::size_t>(kMaxCandidates)) return;
  const auto cut = offers_.begin() + kMaxCandidates;
  std::nth_element(offers_.begin(), cut, offers_.end(),
                   [](const TOffer& x, const TOffer& y) { return x.Key < y.Key; });
  offers_.erase(cut, offers_.end());
}

void TCandidateCollector::MoveInto(TSegmentList& list) {
  Trim();
  std::stable_sort(offers_.begin(), offers_.end(),
                   [](const TOffer& x, const TOffer& y) { return x.Key > y.Key; });
  for (const TOffer& offer : offers_) list.Add(offer.A, offer.B, offer.Key);
  offers_.clear();
}

}  // namespace homara
