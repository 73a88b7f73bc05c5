// The slot tables of the multi-instance windows.
#include "engine/boxslots.h"

#include <algorithm>

#include "engine/bodies.h"

namespace molvane {

namespace {

// The in-use flag of a slot in range.
bool& InUseFlag(State& s, BoxKind kind, int slot) {
  // Thrust breaks out of the switch to the return below it, so Thrust, and any value outside the
  // enum, gets the thrust panel flag; the slot is not range-checked here, so callers pass only
  // 1..MaxSlots.
  switch (kind) {
    case BoxKind::Distance: return s.distanceBoxes[slot].inUse;
    case BoxKind::Orbit: return s.orbitBoxes[slot].inUse;
    case BoxKind::Thrust: break;
  }
  return s.thrustPanels[slot].inUse;
}

}  // namespace

bool IsFreshBoxSlot(const BoxSlot& r) { return r.fresh; }

bool BoxSlotInUse(const State& s, BoxKind kind, int slot) {
  if (!IsBoxSlot(slot)) return false;
  switch (kind) {
    case BoxKind::Distance: return s.distanceBoxes[slot].inUse;
    case BoxKind::Orbit: return s.orbitBoxes[slot].inUse;
    case BoxKind::Thrust: return s.thrustPanels[slot].inUse;
  }
  return false;
}

// Scans upward, so the lowest free slot wins: with slots 1 and 2 in use, slot 3 is reset and
// returned.
int TakeBoxSlot(State& s, BoxKind kind) {
  for (int slot = 1; slot <= MaxSlots; ++slot) {
    if (BoxSlotInUse(s, kind, slot)) continue;
    // A window opened afresh starts from its defaults, whatever the slot's
    // earlier window held.
    switch (kind) {
      // Distance and orbit records are marked fresh; a thrust panel is only reset to its defaults.
      case BoxKind::Distance: s.distanceBoxes[slot] = BoxSlot{}, s.distanceBoxes[slot].fresh = true; break;
      case BoxKind::Orbit: s.orbitBoxes[slot] = BoxSlot{}, s.orbitBoxes[slot].fresh = true; break;
      case BoxKind::Thrust: s.thrustPanels[slot] = ThrustPanelSlot{}; break;
    }
    // Set after the reset, which would otherwise overwrite it.
    InUseFlag(s, kind, slot) = true;
    return slot;
  }
  return 0;
}

void ReleaseBoxSlot(State& s, BoxKind kind, int slot) {
  if (IsBoxSlot(slot)) InUseFlag(s, kind, slot) = false;
}

std::string AllSlotsTakenText(BoxKind kind) {
  switch (kind) {
    case BoxKind::Distance: return "All 100 distance and velocity boxes are open. Close one before adding another.";
    case BoxKind::Orbit: return "All 100 orbital elements boxes are open. Close one before adding another.";
    case BoxKind::Thrust: break;
  }
  return "All 100 thrust boxes are open. Close one before adding another.";
}

OrbitBoxOpening OpenOrbitBoxOn(const State& s, int object) {
  const int n = BodyCount(s);
  // A body outside 1..count gives all zeros with heading true.
  if (object < 1 || object > n) return {};
  const int r = s.objrefindex[object];
  // A reference outside the table or on the body itself shows the heading about no body; body 3
  // with objrefindex 1 gives object 3, reference 1, no heading.
  if (r < 1 || r > n || r == object) return {.object = static_cast<int16_t>(object)};
  return {.object = static_cast<int16_t>(object), .reference = static_cast<int16_t>(r), .heading = false};
}

// A negative or past-count rbo1a gives body 1; 0 stays 0.
int16_t NewOrbitBoxObject(const State& s) { return s.rbo1a >= 0 && s.rbo1a <= BodyCount(s) ? s.rbo1a : int16_t{1}; }

void FillOrbitBoxFor(State& s, int slot, int k) {
  if (!IsBoxSlot(slot) || k < 1 || k > BodyCount(s)) return;
  BoxSlot& box = s.orbitBoxes[slot];
  const OrbitBoxOpening o = OpenOrbitBoxOn(s, k);
  box.list1 = s.objname[k];
  // With the heading, reference is 0, so bodyB ends at 0.
  box.list2 = o.heading ? ReferenceObjectHeading : s.objname[o.reference];
  box.bodyA = o.object;
  box.bodyB = o.reference;
}

RestoredOrbitBox RestoreOrbitBox(const State& s, const BoxSlot& r) {
  const auto held = [](int16_t k) { return IsBodyRow(k) ? k : k == NoBody ? NoBody : int16_t{0}; };
  const auto floating = [&s](int16_t k, const std::string& text) {
    return k == 0 && (text.empty() || text == ShownName(s, 0));
  };
  RestoredOrbitBox b{.objectIndex = held(r.bodyA), .referenceIndex = held(r.bodyB)};
  // Only NoBody with an empty saved name counts as gone.
  const bool objectGone = r.bodyA == NoBody && r.list1.empty();
  b.object = objectGone ? NoBody : int16_t{0};
  if (!objectGone && !floating(r.bodyA, r.list1)) {
    const int16_t a = b.objectIndex;
    // An empty saved name falls back to the name now at the held index, so that index is kept
    // whenever it exists.
    b.object = BodyOfName(s, a, r.list1.empty() ? s.objname[std::max<int16_t>(a, 0)] : r.list1);
  }
  if (b.object > 0) b.objectIndex = b.object;
  b.heading = r.list2 == ReferenceObjectHeading;
  if (!b.heading && !floating(r.bodyB, r.list2)) {
    // The saved reference index stays when the name finds no body.
    if (const int16_t k = BodyOfName(s, b.referenceIndex, r.list2); k > 0) b.referenceIndex = k;
  }
  return b;
}

}  // namespace molvane
