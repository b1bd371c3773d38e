#pragma once

class EnvironmentManager;
class UIManager;

// The store's clock as the scene sets it: a game day of 120 seconds from 08:00, the names of
// the week, the sky pictures of every period, the HUD's clock, day, season, sky and temperature
// displays, and the look catalogue of the street's people.
void SetUpStoreClock(EnvironmentManager& clock, UIManager& hud);
