#pragma once

// The stages of one sale at a checkout counter, announced with CashCounter::CounterEvent.
enum class CounterTask : int {
  CustomerArrived = 0,  ///< the head customer's products lie on the counter
  ProductScan = 1,      ///< the customer's last product has been scanned
  CardScanned = 2,      ///< the card is in the machine (or the cash in the drawer)
  PaymentRecieved = 3,  ///< the payment was accepted and booked
};

// How a customer pays; drawn once per visit.
enum class paymentType : int { Card = 0, Cash = 1 };
