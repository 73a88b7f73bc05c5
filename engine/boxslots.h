// The numbered slots of the windows that can be open many times at once
// (distance boxes, orbit boxes, thrust panels): which are in use, taking
// and freeing one, and the record of a new orbit box.
#pragma once

#include <string>

#include "engine/state.h"

namespace molvane {

enum class BoxKind { Distance, Orbit, Thrust };

// A slot number 1..100.
constexpr bool IsBoxSlot(int slot) { return slot >= 1 && slot <= MaxSlots; }
// A record that TakeBoxSlot has just handed out: its window opens afresh
// (an orbit box's on body bodyA where the body popup named one). Anything
// else was filled by a situation file, also a record of a box that showed
// no body at the screen's corner.
bool IsFreshBoxSlot(const BoxSlot& r);

// Whether slot 1..100 of a kind is in use (anything else: false).
bool BoxSlotInUse(const State& s, BoxKind kind, int slot);
// Takes the lowest free slot 1..100 with a fresh record and marks it in
// use. 0 when every slot is taken (nothing changes).
int TakeBoxSlot(State& s, BoxKind kind);
// A box's window has closed: its slot is free again. Out of range: nothing.
void ReleaseBoxSlot(State& s, BoxKind kind, int slot);
// The message shown when all slots of a kind are taken.
std::string AllSlotsTakenText(BoxKind kind);

// What an orbit box the user opens on body `object` shows: the body about
// the body its elements are about (objrefindex), or under "Reference
// Object" about none where that is no other body. Opening a box changes no
// element reference; only a pick in its lists does.
struct OrbitBoxOpening {
  int16_t object = 0, reference = 0;
  bool heading = true;
};
OrbitBoxOpening OpenOrbitBoxOn(const State& s, int object);
// The body the View menu's new orbit box opens on: the one last chosen in
// any orbit box (rbo1a; 0 none), or body 1 where that one has gone.
int16_t NewOrbitBoxObject(const State& s);

// The fresh record of the box that the body label's "Display Orbital
// Elements" opens on body k: what OpenOrbitBoxOn shows, bodyA naming k.
void FillOrbitBoxFor(State& s, int slot, int k);

// What an orbit box saved in `r` shows when it opens again: `object` is
// the body it takes (NoBody: one that had gone when it was saved, 0: the
// floating point or a name that names no body), `objectIndex` and
// `referenceIndex` what it then holds, each the saved index where that body
// still bears the saved name (of two bodies of one name, its own) and else
// the last body of the name. The floating point stays no body, also where a
// body is named "Floating". `heading`: its reference list shows "Reference
// Object".
struct RestoredOrbitBox {
  int16_t object = 0, objectIndex = 0, referenceIndex = 0;
  bool heading = false;
};
RestoredOrbitBox RestoreOrbitBox(const State& s, const BoxSlot& r);
// The heading of an orbit box's reference list: the body's own reference.
inline constexpr const char* ReferenceObjectHeading = "Reference Object";

}  // namespace molvane
