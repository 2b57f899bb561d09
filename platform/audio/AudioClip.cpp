// AudioClip: construction from float or 16-bit samples.
#include "platform/audio/AudioClip.h"

#include <algorithm>

namespace audio {

// Stores mono samples as given, with the rate raised to at least 1 so that length() never divides
// by zero. 16-bit input is converted to float first and then takes the same path as float input.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), rate_(std::max(1, sampleRate)), data_(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, int sampleRate, std::vector<float> samples) {
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, int sampleRate,
                                                      const std::vector<int16_t>& samples) {
  std::vector<float> data(samples.size());
  // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
  std::transform(samples.begin(), samples.end(), data.begin(),
                 [](int16_t s) { return static_cast<float>(s) / 32768.0f; });
  return FromFloat(std::move(name), sampleRate, std::move(data));
}

float AudioClip::length() const { return static_cast<float>(data_.size()) / static_cast<float>(rate_); }

}  // namespace audio
