# The once-per-call range test: when every coordinate of bodies 0..n is 0 or
# of magnitude in [2^-240, 2^298], the loop's distances and numerators lie in
# the domain of the divisions on the FMA units (docs/fma-division.md).
# Checked, for coordinates u, w and their rounded difference a = RN(w - u):
#  - a coordinate of magnitude at least 2^-240 is a multiple of 2^-292 (a
#    zero is one too), so a is a multiple of 2^-292 of magnitude at most
#    2^299, and a below 2^-292 in magnitude is 0;
#  - s = RN(RN(RN(a1^2) + RN(a2^2)) + RN(a3^2)) and d = RN(sqrt(s)) lie in
#    [2^-584, 2^600] and [2^-292, 2^300] when a difference is not 0, whether
#    it is one of the first two terms (b) or the last (c).
@rnd = float<ieee_64, ne>;

c0 = rnd(cc0);                 # a nonzero coordinate
u = rnd(uu);
w = rnd(ww);
a = rnd(w - u);
t = rnd(tt);                   # a difference below 2^-292

b1 = rnd(bb1); b2 = rnd(bb2); b3 = rnd(bb3);
sb = rnd(rnd(rnd(b1 * b1) + rnd(b2 * b2)) + rnd(b3 * b3));
db = rnd(sqrt(sb));
c1 = rnd(cx1); c2 = rnd(cx2); c3 = rnd(cx3);
sc = rnd(rnd(rnd(c1 * c1) + rnd(c2 * c2)) + rnd(c3 * c3));
dc = rnd(sqrt(sc));

{ |c0| in [0x1p-240, 0x1p298]
  /\ |u| in [0, 0x1p298] /\ |w| in [0, 0x1p298] /\ @FIX(u, -292) /\ @FIX(w, -292)
  /\ @FIX(t, -292) /\ |t| in [0, 0x1.fp-293]
  /\ |b1| in [0x1p-292, 0x1p299] /\ |b2| in [0, 0x1p299] /\ |b3| in [0, 0x1p299]
  /\ |c1| in [0, 0x1p299] /\ |c2| in [0, 0x1p299] /\ |c3| in [0x1p-292, 0x1p299]
  -> @FIX(c0, -292)
  /\ |a| in [0, 0x1p299] /\ @FIX(a, -292)
  /\ t in [0, 0]
  /\ sb in [0x1p-584, 0x1p600] /\ db in [0x1p-292, 0x1p300]
  /\ sc in [0x1p-584, 0x1p600] /\ dc in [0x1p-292, 0x1p300] }
