// The handlers by the names the game gives them, one per SDK event, tier and format. Each
// raises exactly what the adapter (AdmobAdsManager::BindAd) raises for that event, so calling
// one by name is the same as the SDK raising it; what the event then does is the slot's row.
#include "ads/InterstitialSlot.h"

using ads::Tier;
using A = ads::AdEvent;
using Kind = AdmobAdsManager::BannerKind;

// --- interstitial -----------------------------------------------------------------------------------

void AdmobAdsManager::HandleOnAdLoaded() { Raise(InterstitialKind().info, Tier::High, A::Loaded); }
// The name's ending fixes the tier: none is high, 2 is medium, 3 is low. Each handler passes that
// fixed tier whatever tier the switches select at the moment, so an event from an ad loaded
// earlier is still raised for the tier it came from.
void AdmobAdsManager::HandleOnAdLoaded2() { Raise(InterstitialKind().info, Tier::Medium, A::Loaded); }
void AdmobAdsManager::HandleOnAdLoaded3() { Raise(InterstitialKind().info, Tier::Low, A::Loaded); }
// The error is turned into text here, so Raise receives a string and not the AdError. The loaded,
// opened and closed handlers leave that argument out.
void AdmobAdsManager::HandleOnAdFailedToLoad(const adsdk::AdError& args) {
  Raise(InterstitialKind().info, Tier::High, A::FailedToLoad, args.ToString());
}
void AdmobAdsManager::HandleOnAdFailedToLoad2(const adsdk::AdError& args) {
  Raise(InterstitialKind().info, Tier::Medium, A::FailedToLoad, args.ToString());
}
void AdmobAdsManager::HandleOnAdFailedToLoad3(const adsdk::AdError& args) {
  Raise(InterstitialKind().info, Tier::Low, A::FailedToLoad, args.ToString());
}
// Opened and closed must keep the same tier as the ad they were bound for. The tier is a plain
// argument, so a wrong one would compile and raise the event for another tier's ad.
void AdmobAdsManager::HandleOnAdOpened() { Raise(InterstitialKind().info, Tier::High, A::Opened); }
void AdmobAdsManager::HandleOnAdOpened2() { Raise(InterstitialKind().info, Tier::Medium, A::Opened); }
void AdmobAdsManager::HandleOnAdOpened3() { Raise(InterstitialKind().info, Tier::Low, A::Opened); }
void AdmobAdsManager::HandleOnAdClosed() { Raise(InterstitialKind().info, Tier::High, A::Closed); }
void AdmobAdsManager::HandleOnAdClosed2() { Raise(InterstitialKind().info, Tier::Medium, A::Closed); }
void AdmobAdsManager::HandleOnAdClosed3() { Raise(InterstitialKind().info, Tier::Low, A::Closed); }

// --- video ad ---------------------------------------------------------------------------------------

void AdmobAdsManager::Video_HandleOnAdLoaded() { Raise(VideoKind().info, Tier::High, A::Loaded); }
// The video handlers mirror the interstitial ones but pass VideoKind().info. Both rows go to the
// same Raise, so a row copied from the section above would compile and count a video's event as an
// interstitial's.
void AdmobAdsManager::Video_HandleOnAdLoaded2() { Raise(VideoKind().info, Tier::Medium, A::Loaded); }
void AdmobAdsManager::Video_HandleOnAdLoaded3() { Raise(VideoKind().info, Tier::Low, A::Loaded); }
void AdmobAdsManager::Video_HandleOnAdFailedToLoad(const adsdk::AdError& args) {
  Raise(VideoKind().info, Tier::High, A::FailedToLoad, args.ToString());
}
void AdmobAdsManager::Video_HandleOnAdFailedToLoad2(const adsdk::AdError& args) {
  Raise(VideoKind().info, Tier::Medium, A::FailedToLoad, args.ToString());
}
void AdmobAdsManager::Video_HandleOnAdFailedToLoad3(const adsdk::AdError& args) {
  Raise(VideoKind().info, Tier::Low, A::FailedToLoad, args.ToString());
}
void AdmobAdsManager::Video_HandleOnAdOpened() { Raise(VideoKind().info, Tier::High, A::Opened); }
void AdmobAdsManager::Video_HandleOnAdOpened2() { Raise(VideoKind().info, Tier::Medium, A::Opened); }
void AdmobAdsManager::Video_HandleOnAdOpened3() { Raise(VideoKind().info, Tier::Low, A::Opened); }
void AdmobAdsManager::Video_HandleOnAdClosed() { Raise(VideoKind().info, Tier::High, A::Closed); }
void AdmobAdsManager::Video_HandleOnAdClosed2() { Raise(VideoKind().info, Tier::Medium, A::Closed); }
void AdmobAdsManager::Video_HandleOnAdClosed3() { Raise(VideoKind().info, Tier::Low, A::Closed); }

// --- banners (binders too) --------------------------------------------------------------------------

void AdmobAdsManager::BindSmallBannerEvents() {
  // Hands over the view the slot holds at the time of the call. LoadBanner makes the same BindAd
  // call itself, after creating the view and before LoadAd, so that the load's own result can be
  // heard. The slot can be empty if no load has filled this tier, and a later load puts a
  // different view in it, which this call knows nothing of.
  BindAd(BannerRow(Kind::Small), Tier::High, BannerObject(Kind::Small, Tier::High));
}
void AdmobAdsManager::BindSmallBannerEvents2() {
  BindAd(BannerRow(Kind::Small), Tier::Medium, BannerObject(Kind::Small, Tier::Medium));
}
void AdmobAdsManager::BindSmallBannerEvents3() {
  BindAd(BannerRow(Kind::Small), Tier::Low, BannerObject(Kind::Small, Tier::Low));
}
// The row's loaded rule writes the status Loaded, unsubscribes the retry and runs SetBannerReady,
// which sets isSmallBannerLoaded. While that flag is set, LoadBanner returns before it makes a
// view.
void AdmobAdsManager::SmallBanner_HandleOnAdLoaded() { Raise(BannerRow(Kind::Small), Tier::High, A::Loaded); }
// The failure rule is given ClearBannerReady, which resets the flag that the loaded rule sets, and
// the status NoInventory. It takes the failure from every tier, not just the current one.
void AdmobAdsManager::SmallBanner_HandleOnAdFailedToLoad(const adsdk::AdError& args) {
  Raise(BannerRow(Kind::Small), Tier::High, A::FailedToLoad, args.ToString());
}
// Opened, closed and paid share one effect in the banner rules: unsubscribe the retry, then write
// the line and the event. That effect names no status and no ready-flag action, so neither an open
// nor a close makes the kind count as unloaded.
void AdmobAdsManager::SmallBanner_HandleOnAdOpened() { Raise(BannerRow(Kind::Small), Tier::High, A::Opened); }
void AdmobAdsManager::SmallBanner_HandleOnAdClosed() { Raise(BannerRow(Kind::Small), Tier::High, A::Closed); }
// There is one ready flag per kind, not per tier: SetBannerReady ignores its tier, so a medium
// load sets the same isSmallBannerLoaded as a high one.
void AdmobAdsManager::SmallBanner_HandleOnAdLoaded2() { Raise(BannerRow(Kind::Small), Tier::Medium, A::Loaded); }
void AdmobAdsManager::SmallBanner_HandleOnAdFailedToLoad2(const adsdk::AdError& args) {
  Raise(BannerRow(Kind::Small), Tier::Medium, A::FailedToLoad, args.ToString());
}
void AdmobAdsManager::SmallBanner_HandleOnAdOpened2() { Raise(BannerRow(Kind::Small), Tier::Medium, A::Opened); }
// Small is the one banner kind whose closed text names the tier, here Closed_M_Ecpm. The other
// three write plain Closed at each tier, and there only the ad event tells the tiers apart.
void AdmobAdsManager::SmallBanner_HandleOnAdClosed2() { Raise(BannerRow(Kind::Small), Tier::Medium, A::Closed); }
void AdmobAdsManager::SmallBanner_HandleOnAdLoaded3() { Raise(BannerRow(Kind::Small), Tier::Low, A::Loaded); }
// The low tier is where the kinds part ways. Small and Medium use Move::DownThenHigh,
// SmallAdaptive and SmallSmart use Move::Down, and the two moves differ in where the switches
// stand once this tier has failed.
void AdmobAdsManager::SmallBanner_HandleOnAdFailedToLoad3(const adsdk::AdError& args) {
  Raise(BannerRow(Kind::Small), Tier::Low, A::FailedToLoad, args.ToString());
}
void AdmobAdsManager::SmallBanner_HandleOnAdOpened3() { Raise(BannerRow(Kind::Small), Tier::Low, A::Opened); }
void AdmobAdsManager::SmallBanner_HandleOnAdClosed3() { Raise(BannerRow(Kind::Small), Tier::Low, A::Closed); }

void AdmobAdsManager::BindSmallAdaptiveBannerEvents() {
  // For this kind LoadBanner destroys the tier's old view before storing the new one, so a binding
  // made here lasts only until the next load at the same tier.
  BindAd(BannerRow(Kind::SmallAdaptive), Tier::High, BannerObject(Kind::SmallAdaptive, Tier::High));
}
void AdmobAdsManager::BindSmallAdaptiveBannerEvents2() {
  BindAd(BannerRow(Kind::SmallAdaptive), Tier::Medium, BannerObject(Kind::SmallAdaptive, Tier::Medium));
}
void AdmobAdsManager::BindSmallAdaptiveBannerEvents3() {
  BindAd(BannerRow(Kind::SmallAdaptive), Tier::Low, BannerObject(Kind::SmallAdaptive, Tier::Low));
}
// The plain HandleAd names belong to the small adaptive banner, while the HandleOnAd names without
// a prefix belong to the interstitial. The event is counted from SmallBannerLoaded_H_Ecpm: kind 1,
// high tier, gives 3 * 1 + 0 = 3 places further on.
void AdmobAdsManager::HandleAdLoaded() { Raise(BannerRow(Kind::SmallAdaptive), Tier::High, A::Loaded); }
// A failure does not use the shared block arithmetic of the loaded event. The row names its own
// starting event, SmallAdaptiveBannerNoInventory_H_Ecpm.
void AdmobAdsManager::HandleAdFailedToLoad(const adsdk::AdError& args) {
  Raise(BannerRow(Kind::SmallAdaptive), Tier::High, A::FailedToLoad, args.ToString());
}
void AdmobAdsManager::HandleAdOpened() { Raise(BannerRow(Kind::SmallAdaptive), Tier::High, A::Opened); }
void AdmobAdsManager::HandleAdClosed() { Raise(BannerRow(Kind::SmallAdaptive), Tier::High, A::Closed); }
// Despite the name, this raises Paid, and the amount in the AdValue is dropped. The row answers
// with the kind's clicked event, SmallBannerClicked + 1 for this kind. Small and Medium rows do
// not list Paid among the events they hear.
void AdmobAdsManager::HandleAdLeftApplication(const adsdk::AdValue&) {
  Raise(BannerRow(Kind::SmallAdaptive), Tier::High, A::Paid);
}
void AdmobAdsManager::HandleAdLoaded2() { Raise(BannerRow(Kind::SmallAdaptive), Tier::Medium, A::Loaded); }
void AdmobAdsManager::HandleAdFailedToLoad2(const adsdk::AdError& args) {
  Raise(BannerRow(Kind::SmallAdaptive), Tier::Medium, A::FailedToLoad, args.ToString());
}
// The row's opened text for this tier is null, so no line is written, but the step still holds an
// ad event: 3 * 1 + 1 = 4 places after SmallBannerDisplayed_H_Ecpm.
void AdmobAdsManager::HandleAdOpened2() { Raise(BannerRow(Kind::SmallAdaptive), Tier::Medium, A::Opened); }
void AdmobAdsManager::HandleAdClosed2() { Raise(BannerRow(Kind::SmallAdaptive), Tier::Medium, A::Closed); }
void AdmobAdsManager::HandleAdLeftApplication2(const adsdk::AdValue&) {
  Raise(BannerRow(Kind::SmallAdaptive), Tier::Medium, A::Paid);
}
void AdmobAdsManager::HandleAdLoaded3() { Raise(BannerRow(Kind::SmallAdaptive), Tier::Low, A::Loaded); }
void AdmobAdsManager::HandleAdFailedToLoad3(const adsdk::AdError& args) {
  Raise(BannerRow(Kind::SmallAdaptive), Tier::Low, A::FailedToLoad, args.ToString());
}
void AdmobAdsManager::HandleAdOpened3() { Raise(BannerRow(Kind::SmallAdaptive), Tier::Low, A::Opened); }
void AdmobAdsManager::HandleAdClosed3() { Raise(BannerRow(Kind::SmallAdaptive), Tier::Low, A::Closed); }
// The clicked step holds the same event and text for all three tiers, so a low tier payment cannot
// be told from a high one by what is reported.
void AdmobAdsManager::HandleAdLeftApplication3(const adsdk::AdValue&) {
  Raise(BannerRow(Kind::SmallAdaptive), Tier::Low, A::Paid);
}

void AdmobAdsManager::BindSmallSmartBannerEvents() {
  // A hide of this kind touches the current tier's view alone, unlike the other kinds. A view
  // bound here for a tier that is no longer current is therefore not hidden by it.
  BindAd(BannerRow(Kind::SmallSmart), Tier::High, BannerObject(Kind::SmallSmart, Tier::High));
}
void AdmobAdsManager::BindSmallSmartBannerEvents2() {
  BindAd(BannerRow(Kind::SmallSmart), Tier::Medium, BannerObject(Kind::SmallSmart, Tier::Medium));
}
void AdmobAdsManager::BindSmallSmartBannerEvents3() {
  BindAd(BannerRow(Kind::SmallSmart), Tier::Low, BannerObject(Kind::SmallSmart, Tier::Low));
}
// Kind 2 at the high tier lands 3 * 2 + 0 = 6 places after SmallBannerLoaded_H_Ecpm.
void AdmobAdsManager::SmartBanner_HandleAdLoaded() { Raise(BannerRow(Kind::SmallSmart), Tier::High, A::Loaded); }
void AdmobAdsManager::SmartBanner_HandleAdFailedToLoad(const adsdk::AdError& args) {
  Raise(BannerRow(Kind::SmallSmart), Tier::High, A::FailedToLoad, args.ToString());
}
void AdmobAdsManager::SmartBanner_HandleAdOpened() { Raise(BannerRow(Kind::SmallSmart), Tier::High, A::Opened); }
// The high tier has an extra text from SmartArrival for a close, besides the row's closed step.
// The medium and low tiers get null from it and so have only the step.
void AdmobAdsManager::SmartBanner_HandleAdClosed() { Raise(BannerRow(Kind::SmallSmart), Tier::High, A::Closed); }
// SmartArrival also has a text for a payment at this tier. The clicked event is SmallBannerClicked
// + 2.
void AdmobAdsManager::SmartBanner_HandleAdLeftApplication(const adsdk::AdValue&) {
  Raise(BannerRow(Kind::SmallSmart), Tier::High, A::Paid);
}
void AdmobAdsManager::SmartBanner_HandleAdLoaded2() { Raise(BannerRow(Kind::SmallSmart), Tier::Medium, A::Loaded); }
void AdmobAdsManager::SmartBanner_HandleAdFailedToLoad2(const adsdk::AdError& args) {
  Raise(BannerRow(Kind::SmallSmart), Tier::Medium, A::FailedToLoad, args.ToString());
}
void AdmobAdsManager::SmartBanner_HandleAdOpened2() { Raise(BannerRow(Kind::SmallSmart), Tier::Medium, A::Opened); }
void AdmobAdsManager::SmartBanner_HandleAdClosed2() { Raise(BannerRow(Kind::SmallSmart), Tier::Medium, A::Closed); }
void AdmobAdsManager::SmartBanner_HandleAdLeftApplication2(const adsdk::AdValue&) {
  Raise(BannerRow(Kind::SmallSmart), Tier::Medium, A::Paid);
}
void AdmobAdsManager::SmartBanner_HandleAdLoaded3() { Raise(BannerRow(Kind::SmallSmart), Tier::Low, A::Loaded); }
void AdmobAdsManager::SmartBanner_HandleAdFailedToLoad3(const adsdk::AdError& args) {
  Raise(BannerRow(Kind::SmallSmart), Tier::Low, A::FailedToLoad, args.ToString());
}
void AdmobAdsManager::SmartBanner_HandleAdOpened3() { Raise(BannerRow(Kind::SmallSmart), Tier::Low, A::Opened); }
void AdmobAdsManager::SmartBanner_HandleAdClosed3() { Raise(BannerRow(Kind::SmallSmart), Tier::Low, A::Closed); }
void AdmobAdsManager::SmartBanner_HandleAdLeftApplication3(const adsdk::AdValue&) {
  Raise(BannerRow(Kind::SmallSmart), Tier::Low, A::Paid);
}

void AdmobAdsManager::BindMediumBannerEvents() {
  // The medium banner's views are made with the medium rectangle size and its own set of ad units,
  // where the three small kinds share one set.
  BindAd(BannerRow(Kind::Medium), Tier::High, BannerObject(Kind::Medium, Tier::High));
}
void AdmobAdsManager::BindMediumBannerEvents2() {
  BindAd(BannerRow(Kind::Medium), Tier::Medium, BannerObject(Kind::Medium, Tier::Medium));
}
void AdmobAdsManager::BindMediumBannerEvents3() {
  BindAd(BannerRow(Kind::Medium), Tier::Low, BannerObject(Kind::Medium, Tier::Low));
}
void AdmobAdsManager::MediumBanner_HandleOnAdLoaded() { Raise(BannerRow(Kind::Medium), Tier::High, A::Loaded); }
// This kind's failure status is NotLoaded, where the three small kinds write NoInventory. Code
// that compares the status must allow for both.
void AdmobAdsManager::MediumBanner_HandleOnAdFailedToLoad(const adsdk::AdError& args) {
  Raise(BannerRow(Kind::Medium), Tier::High, A::FailedToLoad, args.ToString());
}
void AdmobAdsManager::MediumBanner_HandleOnAdOpened() { Raise(BannerRow(Kind::Medium), Tier::High, A::Opened); }
void AdmobAdsManager::MediumBanner_HandleOnAdClosed() { Raise(BannerRow(Kind::Medium), Tier::High, A::Closed); }
void AdmobAdsManager::MediumBanner_HandleOnAdLoaded2() { Raise(BannerRow(Kind::Medium), Tier::Medium, A::Loaded); }
void AdmobAdsManager::MediumBanner_HandleOnAdFailedToLoad2(const adsdk::AdError& args) {
  Raise(BannerRow(Kind::Medium), Tier::Medium, A::FailedToLoad, args.ToString());
}
void AdmobAdsManager::MediumBanner_HandleOnAdOpened2() { Raise(BannerRow(Kind::Medium), Tier::Medium, A::Opened); }
void AdmobAdsManager::MediumBanner_HandleOnAdClosed2() { Raise(BannerRow(Kind::Medium), Tier::Medium, A::Closed); }
void AdmobAdsManager::MediumBanner_HandleOnAdLoaded3() { Raise(BannerRow(Kind::Medium), Tier::Low, A::Loaded); }
void AdmobAdsManager::MediumBanner_HandleOnAdFailedToLoad3(const adsdk::AdError& args) {
  Raise(BannerRow(Kind::Medium), Tier::Low, A::FailedToLoad, args.ToString());
}
void AdmobAdsManager::MediumBanner_HandleOnAdOpened3() { Raise(BannerRow(Kind::Medium), Tier::Low, A::Opened); }
// Kind 3 at the low tier is 3 * 3 + 2 = 11 places after SmallBannerClosed_H_Ecpm, the last of the
// twelve events in the block. A new kind or tier would shift this arithmetic for each block that
// Events reads.
void AdmobAdsManager::MediumBanner_HandleOnAdClosed3() { Raise(BannerRow(Kind::Medium), Tier::Low, A::Closed); }

// --- rewarded video ---------------------------------------------------------------------------------

void AdmobAdsManager::HandleRewardBasedVideoLoaded() { Raise(RewardedRow(), Tier::High, A::Loaded); }
// A rewarded ad can fail in two ways that are raised apart: FailedToLoad when no ad came, and
// FailedToShow when a loaded ad could not be presented. Both pass the error as text.
void AdmobAdsManager::HandleRewardBasedVideoFailedToLoad(const adsdk::AdError& args) {
  Raise(RewardedRow(), Tier::High, A::FailedToLoad, args.ToString());
}
void AdmobAdsManager::HandleRewardBasedVideoOpened() { Raise(RewardedRow(), Tier::High, A::Opened); }
void AdmobAdsManager::HandleRewardedAdFailedToShow(const adsdk::AdError& args) {
  Raise(RewardedRow(), Tier::High, A::FailedToShow, args.ToString());
}
// Only the fact that a reward was earned is raised. The Reward argument is unnamed and dropped, so
// its type and amount go no further by this path.
void AdmobAdsManager::HandleRewardBasedVideoRewarded(const adsdk::Reward&) {
  Raise(RewardedRow(), Tier::High, A::Earned);
}
void AdmobAdsManager::HandleRewardBasedVideoClosed() { Raise(RewardedRow(), Tier::High, A::Closed); }
void AdmobAdsManager::HandleRewardBasedVideoLoaded2() { Raise(RewardedRow(), Tier::Medium, A::Loaded); }
void AdmobAdsManager::HandleRewardBasedVideoFailedToLoad2(const adsdk::AdError& args) {
  Raise(RewardedRow(), Tier::Medium, A::FailedToLoad, args.ToString());
}
void AdmobAdsManager::HandleRewardBasedVideoOpened2() { Raise(RewardedRow(), Tier::Medium, A::Opened); }
void AdmobAdsManager::HandleRewardedAdFailedToShow2(const adsdk::AdError& args) {
  Raise(RewardedRow(), Tier::Medium, A::FailedToShow, args.ToString());
}
// Earned and Closed are separate events, so a close by itself does not say that the reward was
// earned.
void AdmobAdsManager::HandleRewardBasedVideoRewarded2(const adsdk::Reward&) {
  Raise(RewardedRow(), Tier::Medium, A::Earned);
}
void AdmobAdsManager::HandleRewardBasedVideoClosed2() { Raise(RewardedRow(), Tier::Medium, A::Closed); }
void AdmobAdsManager::HandleRewardBasedVideoLoaded3() { Raise(RewardedRow(), Tier::Low, A::Loaded); }
void AdmobAdsManager::HandleRewardBasedVideoFailedToLoad3(const adsdk::AdError& args) {
  Raise(RewardedRow(), Tier::Low, A::FailedToLoad, args.ToString());
}
void AdmobAdsManager::HandleRewardBasedVideoOpened3() { Raise(RewardedRow(), Tier::Low, A::Opened); }
void AdmobAdsManager::HandleRewardedAdFailedToShow3(const adsdk::AdError& args) {
  Raise(RewardedRow(), Tier::Low, A::FailedToShow, args.ToString());
}
void AdmobAdsManager::HandleRewardBasedVideoRewarded3(const adsdk::Reward&) {
  Raise(RewardedRow(), Tier::Low, A::Earned);
}
void AdmobAdsManager::HandleRewardBasedVideoClosed3() { Raise(RewardedRow(), Tier::Low, A::Closed); }

// --- rewarded interstitial --------------------------------------------------------------------------

void AdmobAdsManager::RewardedInterstitialHandleAdFailedToPresentHighECPM(const adsdk::AdError& args) {
  // This format's names follow the SDK's present and dismiss wording, and they map to the common
  // events: failed to present is FailedToShow, did present is Opened, did dismiss is Closed.
  Raise(RewardedInterstitialRow(), Tier::High, A::FailedToShow, args.ToString());
}
void AdmobAdsManager::RewardedInterstitialHandleAdDidPresentHighECPM() {
  Raise(RewardedInterstitialRow(), Tier::High, A::Opened);
}
void AdmobAdsManager::RewardedInterstitialHandleAdDidDismissHighECPM() {
  Raise(RewardedInterstitialRow(), Tier::High, A::Closed);
}
// The payment's value is dropped, as in the banner handlers, so the row learns that a payment came
// but not how much. The app-open handlers differ and pass it on.
void AdmobAdsManager::RewardedInterstitialHandlePaidEventHighECPM(const adsdk::AdValue&) {
  Raise(RewardedInterstitialRow(), Tier::High, A::Paid);
}
void AdmobAdsManager::RewardedInterstitialHandleAdFailedToPresentMediumECPM(const adsdk::AdError& args) {
  Raise(RewardedInterstitialRow(), Tier::Medium, A::FailedToShow, args.ToString());
}
void AdmobAdsManager::RewardedInterstitialHandleAdDidPresentMediumECPM() {
  Raise(RewardedInterstitialRow(), Tier::Medium, A::Opened);
}
void AdmobAdsManager::RewardedInterstitialHandleAdDidDismissMediumECPM() {
  Raise(RewardedInterstitialRow(), Tier::Medium, A::Closed);
}
void AdmobAdsManager::RewardedInterstitialHandlePaidEventMediumECPM(const adsdk::AdValue&) {
  Raise(RewardedInterstitialRow(), Tier::Medium, A::Paid);
}
void AdmobAdsManager::RewardedInterstitialHandleAdFailedToPresentLowECPM(const adsdk::AdError& args) {
  Raise(RewardedInterstitialRow(), Tier::Low, A::FailedToShow, args.ToString());
}
void AdmobAdsManager::RewardedInterstitialHandleAdDidPresentLowECPM() {
  Raise(RewardedInterstitialRow(), Tier::Low, A::Opened);
}
void AdmobAdsManager::RewardedInterstitialHandleAdDidDismissLowECPM() {
  Raise(RewardedInterstitialRow(), Tier::Low, A::Closed);
}
void AdmobAdsManager::RewardedInterstitialHandlePaidEventLowECPM(const adsdk::AdValue&) {
  Raise(RewardedInterstitialRow(), Tier::Low, A::Paid);
}

// --- app-open ad ------------------------------------------------------------------------------------

void AdmobAdsManager::HandleAppOpenAdDidDismissFullScreenContentHighECPM() {
  Raise(AppOpenRow(), Tier::High, A::Closed);
}
void AdmobAdsManager::HandleAppOpenAdFailedToPresentFullScreenContentHighECPM(const adsdk::AdError& args) {
  // App-open passes args.message alone, where the other formats pass args.ToString(). Text built
  // from this detail therefore differs in form between formats, and swapping one for the other
  // would change it.
  Raise(AppOpenRow(), Tier::High, A::FailedToShow, args.message);
}
void AdmobAdsManager::HandleAppOpenAdDidPresentFullScreenContentHighECPM() {
  Raise(AppOpenRow(), Tier::High, A::Opened);
}
// Impression is raised for the app-open row alone among the formats handled here. It is separate
// from Opened, so the two should not be counted as one.
void AdmobAdsManager::HandleAppOpenAdDidRecordImpressionHighECPM() { Raise(AppOpenRow(), Tier::High, A::Impression); }
// Here the paid value is kept: ads::DetailOf turns it into the detail that goes with the event, so
// a change to that function changes what the three app-open tiers report.
void AdmobAdsManager::HandleAppOpenPaidEventHighECPM(const adsdk::AdValue& value) {
  Raise(AppOpenRow(), Tier::High, A::Paid, ads::DetailOf(value));
}
void AdmobAdsManager::HandleAppOpenAdDidDismissFullScreenContentMediumECPM() {
  Raise(AppOpenRow(), Tier::Medium, A::Closed);
}
void AdmobAdsManager::HandleAppOpenAdFailedToPresentFullScreenContentMediumECPM(const adsdk::AdError& args) {
  Raise(AppOpenRow(), Tier::Medium, A::FailedToShow, args.message);
}
void AdmobAdsManager::HandleAppOpenAdDidPresentFullScreenContentMediumECPM() {
  Raise(AppOpenRow(), Tier::Medium, A::Opened);
}
void AdmobAdsManager::HandleAppOpenAdDidRecordImpressionMediumECPM() {
  Raise(AppOpenRow(), Tier::Medium, A::Impression);
}
void AdmobAdsManager::HandleAppOpenPaidEventMediumECPM(const adsdk::AdValue& value) {
  Raise(AppOpenRow(), Tier::Medium, A::Paid, ads::DetailOf(value));
}
void AdmobAdsManager::HandleAppOpenAdDidDismissFullScreenContentLowECPM() { Raise(AppOpenRow(), Tier::Low, A::Closed); }
void AdmobAdsManager::HandleAppOpenAdFailedToPresentFullScreenContentLowECPM(const adsdk::AdError& args) {
  Raise(AppOpenRow(), Tier::Low, A::FailedToShow, args.message);
}
void AdmobAdsManager::HandleAppOpenAdDidPresentFullScreenContentLowECPM() { Raise(AppOpenRow(), Tier::Low, A::Opened); }
void AdmobAdsManager::HandleAppOpenAdDidRecordImpressionLowECPM() { Raise(AppOpenRow(), Tier::Low, A::Impression); }
void AdmobAdsManager::HandleAppOpenPaidEventLowECPM(const adsdk::AdValue& value) {
  Raise(AppOpenRow(), Tier::Low, A::Paid, ads::DetailOf(value));
}
