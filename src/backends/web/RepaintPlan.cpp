#include "backends/web/RepaintPlan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace snack {

namespace {

bool Same(const float* a, const float* b, size_t floats) { return std::memcmp(a, b, floats * sizeof(float)) == 0; }

uint64_t Hash(const float* f, size_t floats) {
  uint64_t h = 1469598103934665603ull;
  const auto* bytes = reinterpret_cast<const unsigned char*>(f);
  for (size_t i = 0; i < floats * sizeof(float); ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  return h;
}

// Joins every pair that overlaps into one, until none do (a grown rectangle
// may reach one already passed over, so each join starts the search again).
void JoinOverlapping(std::vector<DeviceRect>& rects) {
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < rects.size() && !joined; ++i)
      for (size_t j = i + 1; j < rects.size() && !joined; ++j)
        if (rects[i].Overlaps(rects[j])) {
          rects[i] = rects[i].Union(rects[j]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          joined = true;
        }
  }
}

}  // namespace

void RepaintPlan::Merge(std::vector<DeviceRect>& rects, size_t limit) {
  rects.erase(std::remove_if(rects.begin(), rects.end(), [](const DeviceRect& r) { return r.Empty(); }), rects.end());
  if (rects.size() > 4 * limit) {
    // A shower of small changes: gathered first by where they lie on a grid
    // of the area they span, so the pairwise work stays small.
    DeviceRect span;
    for (const DeviceRect& r : rects) span = span.Union(r);
    DeviceRect cells[16];
    for (const DeviceRect& r : rects) {
      int cx =
          std::clamp(static_cast<int>((int64_t{(r.x0 + r.x1) / 2 - span.x0} * 4) / std::max(1, span.Width())), 0, 3);
      int cy =
          std::clamp(static_cast<int>((int64_t{(r.y0 + r.y1) / 2 - span.y0} * 4) / std::max(1, span.Height())), 0, 3);
      cells[cy * 4 + cx] = cells[cy * 4 + cx].Union(r);
    }
    rects.assign(std::begin(cells), std::end(cells));
    rects.erase(std::remove_if(rects.begin(), rects.end(), [](const DeviceRect& r) { return r.Empty(); }), rects.end());
  }
  JoinOverlapping(rects);
  while (rects.size() > limit) {
    size_t bestI = 0, bestJ = 1;
    int64_t bestGrowth = -1;
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        int64_t growth = rects[i].Union(rects[j]).Area() - rects[i].Area() - rects[j].Area();
        if (bestGrowth < 0 || growth < bestGrowth) bestGrowth = growth, bestI = i, bestJ = j;
      }
    rects[bestI] = rects[bestI].Union(rects[bestJ]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
    JoinOverlapping(rects);
  }
}

RepaintPlan::Result RepaintPlan::Plan(const std::vector<float>& oldRecords, const std::vector<DeviceRect>& oldBounds,
                                      const std::vector<float>& records, const std::vector<DeviceRect>& bounds,
                                      size_t floats, const DeviceRect& screen) {
  const size_t n = bounds.size(), m = oldBounds.size();
  auto record = [&](size_t i) { return records.data() + i * floats; };
  auto oldRecord = [&](size_t j) { return oldRecords.data() + j * floats; };
  // Which old record each new one is: equal records, taken in order. Most
  // frames change a few records in the middle of the list.
  std::vector<int64_t> from(n, -1);
  std::vector<bool> kept(m, false);
  size_t head = 0;
  while (head < n && head < m && Same(record(head), oldRecord(head), floats)) {
    from[head] = static_cast<int64_t>(head);
    kept[head] = true;
    ++head;
  }
  size_t tail = 0;
  while (tail < n - head && tail < m - head && Same(record(n - 1 - tail), oldRecord(m - 1 - tail), floats)) {
    from[n - 1 - tail] = static_cast<int64_t>(m - 1 - tail);
    kept[m - 1 - tail] = true;
    ++tail;
  }
  if (head + tail < n && head + tail < m) {
    std::unordered_multimap<uint64_t, size_t> olds;
    for (size_t j = head; j < m - tail; ++j) olds.emplace(Hash(oldRecord(j), floats), j);
    for (size_t i = head; i < n - tail; ++i) {
      auto [first, last] = olds.equal_range(Hash(record(i), floats));
      for (auto it = first; it != last; ++it) {
        size_t j = it->second;
        if (kept[j] || !Same(record(i), oldRecord(j), floats)) continue;
        from[i] = static_cast<int64_t>(j);
        kept[j] = true;
        break;
      }
    }
  }

  Result result;
  for (size_t j = 0; j < m; ++j)
    if (!kept[j]) result.rects.push_back(oldBounds[j]);
  // A kept record now drawn after one that used to come after it: where they
  // overlap, the other now shows over it.
  int64_t latest = -1;
  for (size_t i = 0; i < n; ++i) {
    if (from[i] < 0 || from[i] < latest)
      result.rects.push_back(bounds[i]);
    else
      latest = from[i];
  }
  for (DeviceRect& r : result.rects) r = r.Intersect(screen);
  Merge(result.rects, kMaxRects);
  int64_t area = 0;
  for (const DeviceRect& r : result.rects) area += r.Area();
  if (static_cast<double>(area) > kWholeShare * static_cast<double>(screen.Area())) {
    result.whole = true;
    result.rects.clear();
  }
  return result;
}

}  // namespace snack
