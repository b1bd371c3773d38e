#pragma once
#include <string>

// The number texts shown on screen. Floats are read as their shortest decimal form (the
// digits that read back to the same float), so 12.345f is "12.345", not 12.3450002670288.
// A value that shows as zero never carries a minus sign ("0", "0.00", "0.0").
namespace NumberText {

// operations
std::string GeneralText(float value);            // shortest form: "12.5", "100", "7.33"; below 1e-4 or
                                                 // beyond 7 digits of whole part in exponent form: "1E-05", "1E+07"
std::string TwoDigits(int value);                // at least two digits: "05", "12", "123", "-05"
std::string FixedText(float value, int digits);  // exactly digits decimals (0..60), rounded to nearest,
                                                 // an exact half to even: 12.34f, 1 → "12.3"
std::string OneDecimal(float value);             // one decimal, a half away from zero on the value's
                                                 // 7 significant digits: 0.25f → "0.3", -0.25f → "-0.3"
float RoundToCents(float value);                 // nearest hundredth of the shortest decimal form, a half
                                                 // to even: 12.345f → 12.34f, 0.135f → 0.14f

}  // namespace NumberText
