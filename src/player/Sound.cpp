#include "player/Sound.h"

std::string_view NameOf(cashierSound s) {
  switch (s) {
    case cashierSound::Beep: return "Beep";
    case cashierSound::Typing: return "Typing";
    case cashierSound::PaymentRejected: return "PaymentRejected";
    case cashierSound::PaymentSucess: return "PaymentSucess";
    case cashierSound::CusArrived: return "CusArrived";
  }
  return "?";
}

std::string_view NameOf(boxSound s) {
  switch (s) {
    case boxSound::OpenBox: return "OpenBox";
    case boxSound::ThrowBox: return "ThrowBox";
    case boxSound::TakeProduct: return "TakeProduct";
    case boxSound::PlaceProduct: return "PlaceProduct";
  }
  return "?";
}

std::string_view NameOf(sfx s) {
  switch (s) {
    case sfx::Error: return "Error";
  }
  return "?";
}

void Sound::SetSource(SoundSource& _source) {
  source = &_source;
  source->clip = clip;
  source->group = mixer;
  source->loop = loop;
}

void Sound::Play() {
  if (!source) return;
  source->volume = volume;
  source->pitch = pitch;
  source->Play();
}

void Sound::Stop() {
  if (source) source->Stop();
}
