#include "customers/CustomerAI.h"

void CustomerAI::SetUniqueness(int Id) { My_id = Id; }
