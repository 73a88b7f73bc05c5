// Which exact variant of the loop runs: the one measured fastest on this
// kind of processor where it has been measured, else the one that times
// fastest here at the first call. Every variant gives the same bits; only
// the pace differs.
#include <cpuid.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "forceloop/kernel.h"

namespace brisklet {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

// The processors whose variants were timed against each other, same run, at
// 100 and 1000 bodies (bench/README.md), and the variant that stayed the
// fastest there from run to run. A moment's timing cannot tell variants
// within a few percent apart on a machine shared with other work.
struct MeasuredProcessor {
  const char* vendor;
  unsigned family, modelFrom, modelTo;
  const char* variant;
};
constexpr MeasuredProcessor Measured[] = {
    {"AuthenticAMD", 25, 0x10, 0x1F, "512 fma dx dy dz"},  // Zen 4 EPYC
};

struct ProcessorKind {
  char vendor[13] = {};
  unsigned family = 0, model = 0;
};

ProcessorKind ThisProcessor() {
  ProcessorKind p;
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid(0, &a, &b, &c, &d) == 0) return p;
  std::memcpy(p.vendor, &b, 4);
  std::memcpy(p.vendor + 4, &d, 4);
  std::memcpy(p.vendor + 8, &c, 4);
  if (__get_cpuid(1, &a, &b, &c, &d) == 0) return p;
  p.family = (a >> 8) & 0xF;
  p.model = (a >> 4) & 0xF;
  if (p.family == 0xF) p.family += (a >> 20) & 0xFF;
  if (p.family == 0x6 || p.family >= 0xF) p.model += ((a >> 16) & 0xF) << 4;
  return p;
}

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// Bodies spread out like the program's: they attract, none touch, and their
// coordinates pass the range test of the FMA variants.
struct CostScene {
  static constexpr int32_t Bodies = 300;
  std::vector<double> t[8];
  int32_t higher[101] = {}, lower[101] = {};

  CostScene() {
    for (auto& a : t) a.assign(Bodies + 1, 0.0);
    uint64_t r = 0x9E3779B97F4A7C15ULL;
    const auto next = [&r](double scale) {
      r ^= r << 13, r ^= r >> 7, r ^= r << 17;
      return scale * (double(r >> 11) * 0x1p-53 - 0.5);
    };
    for (int32_t i = 0; i <= Bodies; ++i) {
      for (int c = 1; c <= 6; ++c) t[c][i] = next(c <= 3 ? 1e11 : 2e3);
      t[0][i] = 1.0 + next(1.0);
    }
  }
  // This thread's processor time of `calls` steps of n bodies: time slices
  // of other programs on the same core count for none of the variants.
  double Time(LoopFn fn, int32_t n, int calls) {
    const double t0 = ThreadSeconds();
    for (int c = 0; c < calls; ++c)
      fn(n, t[0].data(), t[1].data(), t[2].data(), t[3].data(), t[4].data(), t[5].data(), t[6].data(), t[7].data(),
         higher, lower);
    return ThreadSeconds() - t0;
  }
};

// A small table and a middle one, whose steps already run at the pace of
// the largest; both are short enough to time precisely.
constexpr int32_t Sizes[2] = {100, CostScene::Bodies};
constexpr int Calls[2] = {4, 1};
constexpr int MaxRounds = 16;

double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
  return v[v.size() / 2];
}

}  // namespace

std::size_t ChooseByCost(const std::vector<LoopVariant>& variants) {
  if (variants.size() < 2) return 0;
  CostScene scene;
  const std::size_t count = variants.size();
  std::vector<std::size_t> left(count);
  for (std::size_t v = 0; v < count; ++v) {
    left[v] = v;
    scene.Time(variants[v].fn, Sizes[0], 1);  // the first use of its code
  }
  // Per size and variant, its time over the fastest one's in each round.
  std::vector<std::vector<double>> ratios[2];
  for (auto& r : ratios) r.assign(count, {});
  std::vector<double> cost(count, 0.0), took(count, 0.0);
  for (int round = 1; round <= MaxRounds && left.size() > 1; ++round) {
    // The variants still in, back to back in a rotating order: each round
    // sees one state of the machine for all of them.
    for (int s = 0; s < 2; ++s) {
      double fastest = Inf;
      for (std::size_t i = 0; i < left.size(); ++i) {
        const std::size_t v = left[(i + std::size_t(round)) % left.size()];
        took[v] = scene.Time(variants[v].fn, Sizes[s], Calls[s]);
        fastest = std::min(fastest, took[v]);
      }
      for (const std::size_t v : left) ratios[s][v].push_back(took[v] / fastest);
    }
    // A variant's cost is the median of its ratios at the size where it
    // fares worse. Those clearly dearer than the cheapest drop out, the
    // margin narrowing as the rounds add up.
    double least = Inf;
    for (const std::size_t v : left) {
      cost[v] = std::max(Median(ratios[0][v]), Median(ratios[1][v]));
      least = std::min(least, cost[v]);
    }
    std::vector<std::size_t> kept;
    for (const std::size_t v : left)
      if (cost[v] <= least * (1.0 + 0.5 / round)) kept.push_back(v);
    left.swap(kept);
  }
  return *std::min_element(left.begin(), left.end(),
                           [&cost](std::size_t a, std::size_t b) { return cost[a] < cost[b]; });
}

const char* MeasuredFastest() {
  const ProcessorKind p = ThisProcessor();
  for (const MeasuredProcessor& m : Measured)
    if (std::strcmp(p.vendor, m.vendor) == 0 && p.family == m.family && p.model >= m.modelFrom && p.model <= m.modelTo)
      return m.variant;
  return nullptr;
}

std::size_t ChooseVariant(const std::vector<LoopVariant>& variants) {
  if (const char* measured = MeasuredFastest())
    for (std::size_t v = 0; v < variants.size(); ++v)
      if (std::strcmp(variants[v].name, measured) == 0) return v;
  return ChooseByCost(variants);
}

namespace {
const LoopVariant& Chosen() {
  static const LoopVariant chosen = [] {
    const std::vector<LoopVariant> v = ExactVariants();
    return v[ChooseVariant(v)];
  }();
  return chosen;
}
}  // namespace

LoopFn BestLoop() { return Chosen().fn; }
const char* BestLoopName() { return Chosen().name; }

}  // namespace brisklet
