// Misbehaviours of the stand-in SDK, as phone SDKs are seen to misbehave: an event raised
// twice, a closed event that never comes, a reward raised after the close, a load that never
// answers (until its unit's time-out), and the app losing focus while a full-screen ad is up.
// Each is a LoadScript for Sdk::ScriptNextLoad, so it applies to the one ad that load brings;
// fields combine.
#pragma once

#include <initializer_list>

#include "platform/adsdk/Core.h"

namespace adsdk {
namespace faults {

/// The load fills; the ad raises each of `events` twice, back to back.
LoadScript Duplicates(std::initializer_list<AdEvent> events);
/// The load fills; the ad never raises closed (the app is resumed all the same).
LoadScript DropsClosed();
/// The load fills; an earned reward is raised just after closed instead of before it.
LoadScript RewardsAfterClose();
/// The load neither fills nor fails by itself: the unit's time-out ends it with "Timeout".
LoadScript NeverAnswers();
/// The load fills; `after` s after the ad opens the app loses focus, and gets it back
/// `away` s later: a pause and a resume inside the ad's own pair.
LoadScript LosesFocusWhileUp(double after, double away);

/// Schedules `loss` for an ad opening now: both notifications reach the game through the
/// main-thread executor, as the ad's own pause and resume do. Called on the SDK's worker.
void ScheduleFocusLoss(detail::Core& core, const FocusLoss& loss);

}  // namespace faults
}  // namespace adsdk
