#pragma once
// Periods of the day; a value indexes the clock's sky pictures (timesOfDayData).
enum class timesOfDay : int { EarlyMorning = 0, Morning = 1, Noon = 2, Afternoon = 3, Dusk = 4, Evening = 5 };

inline constexpr int kTimesOfDayCount = 6;
