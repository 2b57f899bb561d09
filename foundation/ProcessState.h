// A fresh launch inside a running process, for the tests, tools and benchmarks that start
// the game more than once. Each layer keeps what lasts one launch in one record, whose
// member initialisers are the start values, and ResetProcessState() assigns every record a
// fresh value:
//
//   struct GameplayLaunch { bool DraggingRope = false; };
//   inline process::Launch<GameplayLaunch> gameplayLaunch;
//
// The names the game uses stay readable and writable as references into the record
// (`static constinit inline bool& DraggingRope = gameplayLaunch.DraggingRope;`), bound
// while the program is compiled, so no start-up order can find them unbound. Every file
// that can touch such a name includes its header, so each layer a program holds takes
// part, and no layer needs to know the ones above it. The live-instance references are in
// the records too: a fresh launch starts with none.
#pragma once

#include <functional>

/// Every registered static back at the value it held when the program started.
void ResetProcessState();

namespace process {

/// Runs `reset` in every later ResetProcessState(); for statics that are not plain values.
class OnReset {
 public:
  explicit OnReset(std::function<void()> reset);
};

/// One layer's launch record (see the top of this file): made with its start values, and
/// given a fresh value by every ResetProcessState().
template <class Record>
class Launch : public Record {
 public:
  Launch() : fresh_([this] { static_cast<Record&>(*this) = Record{}; }) {}
  Launch(const Launch&) = delete;
  Launch& operator=(const Launch&) = delete;

 private:
  OnReset fresh_;
};

}  // namespace process
