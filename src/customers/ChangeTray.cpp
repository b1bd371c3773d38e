/*
 * Counts the change on the tray per drawer compartment and works out what a cash customer hands
 * over. Money is added and compared in whole cents, with floats converted only at the edges.
 */
#include "customers/ChangeTray.h"

#include <algorithm>
#include <cmath>

// 13.4f times 100 is slightly under 1340, so truncating would lose a cent.
int Cents::Of(float coins) { return int(std::lround(double(coins) * 100.0)); }

float Cents::Coins(int cents) { return float(double(cents) / 100.0); }

void ChangeTray::Clear() { m_counts.assign(Pieces.size(), 0); }

bool ChangeTray::Add(int compartment) {
  if (compartment < 0 || compartment >= int(Pieces.size())) return false;
  // Pieces may have grown since the last Clear; without this the increment could run past the
  // counts.
  m_counts.resize(Pieces.size(), 0);
  ++m_counts[size_t(compartment)];
  return true;
}

bool ChangeTray::TakeBack(int compartment) {
  if (Count(compartment) <= 0) return false;
  --m_counts[size_t(compartment)];
  return true;
}

int ChangeTray::Count(int compartment) const {
  if (compartment < 0 || compartment >= int(m_counts.size()) || compartment >= int(Pieces.size())) return 0;
  return m_counts[size_t(compartment)];
}

int ChangeTray::TotalCents() const {
  int total = 0;
  for (size_t i = 0; i < Pieces.size() && i < m_counts.size(); ++i) total += Pieces[i] * m_counts[i];
  return total;
}

namespace {
std::vector<int> offers(int billCents, const std::vector<int>& notes) {
  std::vector<int> sums;
  for (int note : notes) {
    if (note <= 0) continue;
    // Rounds up: 1340 with notes of 500 takes 3, giving 1500.
    const int count = std::max(1, (billCents + note - 1) / note);  // a bill of 0 still takes one note
    sums.push_back(count * note);
  }
  std::sort(sums.begin(), sums.end());
  sums.erase(std::unique(sums.begin(), sums.end()), sums.end());
  return sums;
}
}  // namespace

int CashOfferChoices(int billCents, const std::vector<int>& notes) { return int(offers(billCents, notes).size()); }

int CashOffer(int billCents, const std::vector<int>& notes, int choice) {
  const std::vector<int> sums = offers(billCents, notes);
  if (sums.empty()) return std::max(0, billCents);
  const int n = int(sums.size());
  // The double modulo keeps negative choices in range: -1 picks the largest sum.
  return sums[size_t(((choice % n) + n) % n)];
}
