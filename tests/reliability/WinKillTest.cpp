// A win keeps its unlock: the real game plays level 1 by itself and is killed with SIGKILL
// while the complete panel is up, before Next. The next launch on that save has level 2
// open on the map.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "content/Content.h"
#include "foundation/Keys.h"
#include "foundation/ProcessState.h"
#include "menus/LevelSelection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "tests/reliability/Spawn.h"
#include "tests/support/Env.h"
#include "tests/support/TestDriver.h"

namespace {

/// Runs the game on `dataDir` playing level 0 and kills it once a line holding `cue`
/// appears on its stdout or stderr; returns everything it wrote up to then.
std::string PlayAndKillAt(const std::string& dataDir, const std::string& cue) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  std::vector<std::string> args = {LE_GAME_BINARY,
                                   "--headless",
                                   "--level=0",
                                   "--autoplay",
                                   "--log",
                                   "--trace-saves",
                                   "--frames=3000",
                                   "--data-dir=" + dataDir,
                                   "--content=" + test::ContentDir()};
  const pid_t pid = reliability::Spawn(args, fds[1], fds[0]);
  close(fds[1]);
  std::string out;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (out.find(cue) == std::string::npos && std::chrono::steady_clock::now() < end) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(fds[0]);
  return out;
}

TEST(WinKill, AGameKilledOnTheCompletePanelBeforeNextHasTheNextLevelOpenAtTheNextLaunch) {
  test::TempDir save;
  // The autoplayer says it won once the complete panel is up; Next is never pressed.
  const std::string out = PlayAndKillAt(save.path(), "Autoplay: won in");
  ASSERT_NE(out.find("Autoplay: won in"), std::string::npos) << out;
  ASSERT_EQ(out.find("saved UnlockLevel0 2"), std::string::npos);
  {
    eng::PrefsStore kept(save.path());
    EXPECT_EQ(kept.GetInt(Keys::UnlockLevel(0), 0), 1);
  }

  ResetProcessState();
  const content::Content content = content::LoadContent(test::ContentDir());
  test::TestDriver driver;
  eng::Prefs::Close();
  eng::Prefs::Open(save.path());
  driver.engine().SetBuildList(content::BuildList(content));
  driver.engine().LoadSceneNow(2);
  driver.Frame();
  eng::GameObject* panel = nullptr;
  for (eng::GameObject* o : driver.engine().AllObjects())
    if (o->name() == "LSPanel") panel = o;
  ASSERT_NE(panel, nullptr);
  auto* map = panel->GetComponent<LevelSelection>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->UnlockLevels, 1);
  EXPECT_FALSE(map->LockImages[1]->activeSelf()) << "level 2 is open";
  EXPECT_TRUE(map->LockImages[2]->activeSelf());
}

}  // namespace
