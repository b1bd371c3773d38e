#pragma once
#include <vector>

// Money counted in whole cents, so that "the right change" means exactly the right change.
namespace Cents {
int Of(float coins);    // the nearest cent: 13.4f → 1340
float Coins(int cents);  // 1340 → 13.4f
}  // namespace Cents

// The change the cashier counts out of the cash drawer onto the tray: how many pieces of each
// of the drawer's values lie there.
class ChangeTray {
 public:
  // scene data
  std::vector<int> Pieces;  ///< the drawer's note and coin values in cents, one compartment each. [Limit: > 0]

  // operations
  void Clear();
  bool Add(int compartment);       // one piece from that compartment; false outside 0..Pieces-1
  bool TakeBack(int compartment);  // one back into its compartment; false when none of it lies there
  int Count(int compartment) const;  // pieces of that compartment on the tray; 0 outside the range
  int TotalCents() const;

 private:
  std::vector<int> m_counts;  // by compartment; grows with Pieces
};

// What a customer paying cash holds out for a bill of billCents: a round sum of one of the notes
// (the bill rounded up to a whole number of that note), `choice` picking among the distinct sums
// in increasing order (taken modulo their number). Never less than the bill; with no note, the bill.
int CashOffer(int billCents, const std::vector<int>& notes, int choice);
int CashOfferChoices(int billCents, const std::vector<int>& notes);  // how many distinct sums there are
