#pragma once

class Engine;

// Sets the loaded store's clock before its first frame: its start hour, so that a test knows
// the hour (and the light) it plays in, and whether people walk the street (tests that send
// their own customers keep it empty). Nothing happens in a scene without a clock.
void SetUpTestClock(Engine& engine, float startHour, bool streetPeople = true);
