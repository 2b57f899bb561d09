// A mono sound held in memory: its samples, sample rate and name. Clips are immutable and
// shared (std::shared_ptr), so one clip can play on many sources at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace audio {

class AudioClip {
 public:
  /// Samples in [-1, 1]; values outside are clipped when the clip is played.
  static std::shared_ptr<const AudioClip> FromFloat(std::string name, int sampleRate, std::vector<float> samples);
  static std::shared_ptr<const AudioClip> FromInt16(std::string name, int sampleRate,
                                                    const std::vector<int16_t>& samples);

  const std::string& name() const { return name_; }
  int frequency() const { return rate_; }  ///< samples per second
  int samples() const { return static_cast<int>(data_.size()); }
  float length() const;  ///< seconds
  const std::vector<float>& data() const { return data_; }

  AudioClip(std::string name, int sampleRate, std::vector<float> samples);

 private:
  std::string name_;
  int rate_;
  std::vector<float> data_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace audio
