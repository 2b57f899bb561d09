// The loading panel: a progress bar that fills by `Speed` each frame, waits 2 s once full
// and then loads the scene named `Next_Scene`. Activating the panel's object starts it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/ProgressBar.h"

class Loading : public eng::Component {
 public:
  std::string Next_Scene;                      ///< scene to load by name
  std::vector<eng::Ref<eng::GameObject>> Obj;  ///< deactivated, in order, just before the load
  eng::Ref<ui::ProgressBar> slider;            ///< 1 means full
  float Speed = 1.0f;                          ///< added to the value every frame (not per second)
  bool DirectSwitch = false;                   ///< skip the bar and switch at once

  /// The bar's raw value (100 fills it at time scale 1).
  float CurrentValue() const { return currentValue; }
  /// Stores `v` and shows time scale × v ÷ 100 on the bar; a full bar schedules `wait`.
  void CurrentValue(float v);
  /// Deactivates `Obj` and loads `Next_Scene` now.
  void wait();

  /// 0 while filling, 1 once the full bar has scheduled the switch.
  int32_t checkState() const { return check; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Reset();
  float currentValue = 0.0f;
  int32_t check = 0;
};
