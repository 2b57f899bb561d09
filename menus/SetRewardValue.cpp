// SetRewardValue: hands each zone's factor to the offer and ticks.
#include "menus/SetRewardValue.h"

#include "menus/MultiRewardSc.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

void SetRewardValue::SetValue(int32_t val) {
  if (MultiRewardSc* offer = cashM.get()) offer->RewardValue(val);
  if (audio::AudioSource* tick = sound.get()) tick->Play();
}

void SetRewardValue::AdClick() {
  if (ui::Text* hint = TimeText.get()) hint->gameObject().SetActive(false);
}
