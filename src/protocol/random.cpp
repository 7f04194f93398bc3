#include "protocol/random.h"

namespace qinglan {

int randomBetween(Random& random, int low, int high, Parity parity) {
  int v = random.between(low, high);
  if (parity == Parity::Any) return v;
  bool odd = (v % 2) != 0;
  bool wantOdd = parity == Parity::Odd;
  if (odd != wantOdd) v = (v == high) ? v - 1 : v + 1;
  return v;
}

}  // namespace qinglan
