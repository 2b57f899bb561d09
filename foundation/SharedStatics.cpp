/*
 * Puts the selected mode, level and items, the start counter and two ad switches back to their
 * start values.
 */
#include "foundation/SharedStatics.h"

#include "foundation/Constantss.h"

void ResetSharedStatics() {
  MainMenuStatics::ModeSelected = static_cast<int32_t>(ModeType::StoryMode);
  MainMenuStatics::LevelSelected = 0;
  StoreStatics::SelectedRope = StoreStatics::SelectedPin = StoreStatics::SelectedBg = 0;
  StartUpStatics::firstcount = 0;
  Constantss::adsRemoteConfigStatus = "1";
  Constantss::isAdPlaying = false;
}
