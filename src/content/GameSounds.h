#pragma once

// Makes every sound effect of the game in code and registers it by name in AudioClips:
// "Beep", "Typing", "PaymentRejected", "PaymentSucess", "CusArrived", "OpenBox", "ThrowBox",
// "TakeProduct", "PlaceProduct", "Error", "ButtonClick", "WingFlap", "WheelTick".
void RegisterGameSounds();
