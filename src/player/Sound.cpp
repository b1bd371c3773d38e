/*
 * Maps the sound enums to clip names by position and passes a Sound's settings to its source;
 * SetSource has to come first, because Play and Stop do nothing without a source.
 */
#include "player/Sound.h"

#include <array>

#include "platform/core/EnumNames.h"

namespace {
// in enumeration order: the names the effects' clips are registered under
constexpr std::array<std::string_view, 5> kCashierSounds = {"Beep", "Typing", "PaymentRejected", "PaymentSucess", "CusArrived"};
constexpr std::array<std::string_view, 4> kBoxSounds = {"OpenBox", "ThrowBox", "TakeProduct", "PlaceProduct"};
constexpr std::array<std::string_view, 1> kSfx = {"Error"};
}  // namespace

std::string_view NameOf(cashierSound s) { return NameIn(kCashierSounds, s); }
std::string_view NameOf(boxSound s) { return NameIn(kBoxSounds, s); }
std::string_view NameOf(sfx s) { return NameIn(kSfx, s); }

void Sound::SetSource(SoundSource& _source) {
  source = &_source;
  source->clip = clip;
  source->group = mixer;
  source->loop = loop;
}

void Sound::Play() {
  if (!source) return;
  // Copied at each start, so a new volume or pitch set here needs another Play to reach the
  // source.
  source->volume = volume;
  source->pitch = pitch;
  source->Play();
}

void Sound::Stop() {
  if (source) source->Stop();
}
