#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/SoundSource.h"

// Checkout sounds, by table position.
enum class cashierSound : int { Beep = 0, Typing = 1, PaymentRejected = 2, PaymentSucess = 3, CusArrived = 4 };
// Box and shelf sounds.
enum class boxSound : int { OpenBox = 0, ThrowBox = 1, TakeProduct = 2, PlaceProduct = 3 };
// General effects.
enum class sfx : int { Error = 0 };

std::string_view NameOf(cashierSound s);
std::string_view NameOf(boxSound s);
std::string_view NameOf(sfx s);

// One sound effect with its settings; plays through its own source.
class Sound {
 public:
  std::shared_ptr<const AudioClip> clip;  ///< the recording
  std::string mixer = "Master";           ///< output group
  float volume = 0.7f;
  float pitch = 1.f;
  bool loop = false;
  SoundSource* source = nullptr;  ///< made by the audio manager when it is created

  void SetSource(SoundSource& _source);  // keeps it; gives it the clip, group and loop flag
  void Play();  // volume and pitch as they are now, from the start
  void Stop();
};

// Table entries: the name only labels the entry's source object; entries are found by position.
struct counterSound {
  cashierSound name = cashierSound::Beep;
  Sound sound;
};
struct boxSounds {
  boxSound name = boxSound::OpenBox;
  Sound sound;
};
struct sfxSounds {
  sfx name = sfx::Error;
  Sound sound;
};
