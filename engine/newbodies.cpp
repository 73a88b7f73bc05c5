/*
 * Builds the values and names of new bodies for Create Objects. SpreadDraw spreads a mean across
 * its percentage band, and ReadSpreadEntry reads a mean and spread pair. NewBodyName checks a
 * proposed name against bodies 1..n-1 of the State.
 */
#include "engine/newbodies.h"

#include <algorithm>
#include <cctype>

#include "engine/numtext.h"

namespace molvane {

namespace {

std::string Lower(std::string_view t) {
  std::string r(t);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

}  // namespace

// Mean 100 and spread 10: r = 0 gives 110, and r near 1 gives just above 90.
double SpreadDraw(double mean, double spreadPercent, double r) {
  const double p = spreadPercent / 100;
  return mean + mean * p * (1 - 2 * r);
}

std::string ReadSpreadEntry(std::string_view field, std::string_view mean, std::string_view spread, double factor,
                            SpreadEntry& out) {
  const std::string range = " is out of range: it must be a number a 64-bit float holds.";
  if (!ReadTypedNumber(mean, factor, out.mean)) return std::string(field) + range;
  if (!ReadTypedNumber(spread, 1, out.spreadPercent)) return std::string(field) + " +/- %" + range;
  return {};
}

std::string NewBodyName(const State& s, std::string_view base, int n) {
  std::string name(base);
  const std::string lower = Lower(base);
  const int last = std::clamp(n - 1, 0, MaxBodies);
  for (int j = 1; j <= last; ++j) {
    if (Lower(s.objname[j]) == lower) {
      name += ShortText(static_cast<int64_t>(n));
      break;
    }
  }
  // With base "Ship", n = 3 and body 1 "SHIP", the name is "Ship 3"; if body 2 is "Ship 3" it
  // becomes "Ship 3b".
  for (int j = 1; j <= last; ++j) {
    if (s.objname[j] == name) name += "b";
  }
  return name;
}

}  // namespace molvane
