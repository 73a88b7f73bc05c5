// What the view keeps in the tables: the system of the focus body, drawn
// about its barycentre while the view is not anchored, and the scale.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/state.h"

namespace molvane {

// Forgets every body's last drawn place and lists the bodies of the focus
// body's system (SystemElements; IsInSystemOf).
void AssembleSystemElements(State& s);

// How the running mean rounds: the view takes c_j - q (c_j - c) with
// q = group / (group + m_j); the placement on an orbit keeps its own order,
// c_j - (c_j - c) * group / (group + m_j). The two differ in the last bits.
enum class MeanOrder { View, Placement };

// The barycentre of body `first` and the bodies s.SystemElements[1..
// SystemElementsCount], as a running mean: member j moves each coordinate c
// toward c_j by its share of the mass. `centre` holds x, y, z (and vx, vy,
// vz when it has six places) and starts at body `first`. A member whose
// total with the group is 0, or a step that is not finite, leaves the
// coordinate where it is, so a massless system still has a centre. Returns
// the summed mass term.
double SystemBarycentre(const State& s, int first, std::span<double> centre, MeanOrder order);

// The view centre in world metres: the focus body, or with the anchor off
// the barycentre of the focus body and its system. Returns the system's
// summed mass term (with the anchor on: the State's GroupMass unchanged).
double SystemCentre(const State& s, double& cx, double& cy, double& cz);

// The scale (pixels per metre) becomes `scale`; a scale that is 0,
// denormal, negative or not finite is refused (false, scale unchanged):
// positions are divided by it on the way back (floating pick, width).
bool ZoomTo(State& s, double scale);

// The width of the visible world in km over `widthPixels` at the scale;
// none when that is not finite (a scale of 0).
std::optional<double> VisibleWidthKm(const State& s, double widthPixels);

// The text of the screen-scale readout for a visible width in kilometres.
std::string ScreenScaleText(double visibleWidthKm);

}  // namespace molvane
