// The skin store's behaviour (see Store.h).
#include "menus/Store.h"

#include "foundation/Instance.h"

void Store::Awake() { instance::NewerWins(Instance, this); }
void Store::OnEnable() { OpeningSequence(); }
void Store::OpeningSequence() {}
void Store::OnBtnClick(int) {}
void Store::OnButtonClickItem(int) {}
void Store::OnBuyBtnClick() {}
void Store::CoinsPanelOff() {}
void Store::SetRope() {}
void Store::SetPin() {}
void Store::SetBacks() {}
void Store::RopeHighLighter() {}
void Store::PinsHighLighter() {}
void Store::BacksHighLighter() {}
void Store::Rope_UnClockCheck() {}
void Store::Pin_UnClockCheck() {}
void Store::Backs_UnClockCheck() {}
void Store::UpdateCoins() {}
void Store::CallEnable() { OpeningSequence(); }
void Store::InMainMenu() { isMainMenu = true; }
void Store::InGamePlay() { isMainMenu = false; }
void Store::StoreOnGP() {}
void Store::StoreOff() {}
