#pragma once
#include <string>
#include <string_view>

// Every key the game keeps in the stored settings, defined once, with the value assumed when the
// key is absent (or holds a value of another type). Keys spelled as the game has always stored them.
namespace SettingsKeys {

// money
inline constexpr std::string_view Coins = "Coins";                      // float balance; absent: the starting balance
inline constexpr std::string_view firstTimeUpdate = "firstTimeUpdate";  // int 1 once the starting balance is stored

// store progress
inline constexpr std::string_view xP = "xP";          // float XP towards the next level
inline constexpr float xPDefault = 0.f;
inline constexpr std::string_view Level = "Level";    // int store level
inline constexpr int LevelDefault = 1;
inline constexpr std::string_view FixedPricePrefix = "FixedPrice";  // + barcode: float selling price
inline constexpr float FixedPriceDefault = -1.f;                    // no price set
inline constexpr std::string_view LicensePrefix = "License";        // + licence index: int 1; only existence counts
inline constexpr std::string_view OpenedSections = "OpenedSections";  // int expansions bought
inline constexpr int OpenedSectionsDefault = 0;
inline constexpr std::string_view TutorialPlayed = "TutorialPlayed";  // int 1 after the tutorial
inline constexpr int TutorialPlayedDefault = 0;
inline constexpr std::string_view PortionIndex = "PortionIndex";      // int next shelf-portion id; never read

// quests: one decimal digit per queued entry, head first
inline constexpr std::string_view Quest_Type = "Quest_Type";
inline constexpr std::string_view Prod_Type = "Prod_Type";
inline constexpr std::string_view Furn_Type = "Furn_Type";
inline constexpr std::string_view Priority_Queue = "Priority_Queue";  // written, never read

// front end
inline constexpr std::string_view hasFreeSpin = "hasFreeSpin";            // int > 0 while a free spin is owed
inline constexpr std::string_view lastFreeSpinUsed = "lastFreeSpinUsed";  // string: ticks of 100 ns
inline constexpr std::string_view rewardBoxCoins = "coins";               // int, lower case, not the balance
inline constexpr std::string_view lastReward = "lastReward";              // int day index; -1 no streak
inline constexpr std::string_view lastRewardTime = "lastRewardTime";      // string "yyyy/MM/dd HH:mm:ss"
inline constexpr std::string_view adsOff = "rrr";                         // int 1 when advertisements are off

// "FixedPrice" immediately followed by the barcode in decimal: "FixedPrice12".
inline std::string FixedPriceKey(int barcode) { return std::string(FixedPricePrefix) + std::to_string(barcode); }
// "License" immediately followed by the licence index: "License0".
inline std::string LicenseKey(int index) { return std::string(LicensePrefix) + std::to_string(index); }

}  // namespace SettingsKeys
