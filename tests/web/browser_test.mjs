// Plays the browser build in Debian's Chromium, headless, at a phone's size with touch.
//
// From a fresh profile: the splash's music after a first touch, the consent panel, Agree by
// a tap, the level map, Play, level 1 solved by a touch drag of the hinted head, the
// level-complete panel. Then, as a phone app:
// a hidden page suspends its sound and the game's time, and resumes both when shown; with
// the server gone a reload opens the level map from the offline copy, without the consent
// panel and with coins and progress kept; once a new build is served the next launch runs
// it, the save intact. At each step a
// screenshot is taken and checked (the panel the step expects is drawn, the rope heads sit
// where the level file puts them). A console error or warning or an uncaught exception fails
// the test. Screenshots and figures go to the output folder.
//
// usage: node browser_test.mjs SITE_DIR CONTENT_DIR OUTPUT_DIR
import fs from "node:fs";
import path from "node:path";
import { Failure, Game, PHONE, collider, expectDrawn, expectRopesAsInLevel, savedValues, waitFor,
         waitForSaveFlushed, withPhone } from "./game.mjs";

const [siteDir, contentDir, outDir] = process.argv.slice(2).map((p) => path.resolve(p));

// The buttons a step shows, as the page's finger meets them: at least 44 CSS px square and
// 8 px apart (the game's own tests check every button of every screen at four shapes).
function expectFingerSized(scene, names) {
  const css = (v) => v / PHONE.ratio;
  const shown = names.map((n) => scene.buttons.find((b) => b.name === n && b.size));
  shown.forEach((b, i) => {
    if (!b) throw new Failure(`button ${names[i]} is not in the scene`);
    if (css(b.size.x) < 43.5 || css(b.size.y) < 43.5)
      throw new Failure(`${b.name} is ${css(b.size.x).toFixed(1)}x${css(b.size.y).toFixed(1)} CSS px`);
  });
  for (const a of shown)
    for (const b of shown) {
      if (a === b) continue;
      const dx = Math.abs(a.center.x - b.center.x) - (a.size.x + b.size.x) / 2;
      const dy = Math.abs(a.center.y - b.center.y) - (a.size.y + b.size.y) / 2;
      if (css(Math.max(dx, dy)) < 7.5)
        throw new Failure(`${a.name} and ${b.name} are ${css(Math.max(dx, dy)).toFixed(1)} CSS px apart: ${JSON.stringify([a, b])}`);
    }
}

// How many looping sounds play (the music, and the win's jingle on the complete panel), as the
// page's sound library holds its sources.
const loopsPlaying = (page) => page.evaluate(() => typeof AL !== "object" ? 0 : Object.values(AL.contexts || {})
  .flatMap((c) => (c ? Object.values(c.sources || {}) : []))
  .filter((s) => s && s.looping && s.state === 0x1012 /* playing */).length);

// The splash's music, made after the first frame in the browser, plays once a touch has let
// the page make its sound device, before the level map's music could take over.
async function splashMusicPlays(game) {
  const { page } = game;
  await game.waitScene("Splash");
  await page.touchscreen.tap(PHONE.width / 2, PHONE.height / 2);
  await waitFor(async () => (await loopsPlaying(page)) > 0, 20, "the splash's music");
  const scene = (await game.scene()).scene;
  if (scene !== "Splash" && scene !== "Start") throw new Failure(`the first music played only in ${scene}`);
}

async function play(game, level, figures) {
  const { page } = game;
  await splashMusicPlays(game);
  await game.waitScene("Start");
  const agree = await game.button("AgreeBtn");
  await page.waitForTimeout(500);  // the consent panel's entrance
  expectDrawn(await game.screenshot("1-consent"), agree);
  expectFingerSized(await game.scene(), ["AgreeBtn", "PrivacyBtn"]);
  await game.tap("AgreeBtn");

  await game.waitScene("MainMenu", 180);
  const playButton = await game.button("PlayBtn");
  await page.waitForTimeout(1000);
  expectDrawn(await game.screenshot("2-level-map"), playButton);
  expectFingerSized(await game.scene(), ["PlayBtn", "DoubleCoinsBtn", "FooterStore", "FooterGoals", "FooterLevels",
                                         "FooterSettings", "FooterQuit"]);
  await game.tap("PlayBtn");

  await game.waitScene("GamePlay", 180);
  await page.waitForTimeout(3000);  // the ropes settle and the rope volumes come on at 2 s
  const scene = await game.scene();
  expectFingerSized(scene, ["SettingsBtn", "RestartBtn", "HintBtn", "StoreBtn"]);
  // The hint's hand strokes over the sockets and may hide a head in one picture: the heads
  // must show in one of a few pictures taken as it moves.
  for (let tries = 4; ; --tries) {
    try {
      expectRopesAsInLevel(await game.screenshot("3-level-1"), scene, level);
      break;
    } catch (e) {
      if (tries <= 1 || !(e instanceof Failure)) throw e;
      await page.waitForTimeout(700);
    }
  }

  // The tutorial's own move as its hand shows it: one straight drag between the sockets.
  const start = collider(scene, `Node${level.hint.from}`);
  const end = collider(scene, `Node${level.hint.to}`);
  game.midDrag = async () => { await game.screenshot("4-level-1-mid-drag"); game.midDrag = null; };
  await game.drag([start, end]);
  const next = await game.button("NextBtn", 90);
  await page.waitForTimeout(1000);  // the panel's entrance
  const shot = await game.screenshot("5-level-complete");
  // The jingles are made after the first frame in the browser; the win's plays here.
  if ((await loopsPlaying(page)) < 2) throw new Failure("no win jingle plays on the complete panel");
  expectDrawn(shot, next);
  expectDrawn(shot, await game.button("HomeBtn"));
  expectFingerSized(await game.scene(), ["NextBtn", "HomeBtn"]);
  figures.heapBytesLevel1 = await page.evaluate(() => wasmMemory.buffer.byteLength);
  await game.tap("NextBtn");  // on to level 2: the progress is saved
}

const hasProgress = (saved) => Object.keys(saved).some((k) => /^UnlockLevel\d+$/.test(k) && saved[k] >= 1);

async function reloadKeepsProgress(game, before, shot) {
  const { page } = game;
  await page.reload();
  const menu = await game.waitScene("MainMenu", 180);
  const after = await savedValues(page, outDir);
  await page.waitForTimeout(1000);
  expectDrawn(await game.screenshot(shot), await game.button("PlayBtn"));
  if ((await game.scene()).buttons.some((b) => b.name === "AgreeBtn"))
    throw new Failure("the consent panel came back after a reload");
  const lost = Object.keys(before).filter((k) => after[k] !== before[k]);
  if (lost.length) throw new Failure(`the reload lost saved values: ${lost.map((k) => `${k} ${before[k]} -> ${after[k]}`).join(", ")}`);
  return menu;
}

// The page as a phone's browser hides it (another app in front) and shows it again.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

const audioStates = (page) => page.evaluate(() => (Module.lePage ? Module.lePage.audio() : []));
const gameTime = async (game) => (await game.scene()).time;

async function hiddenPageSleeps(game) {
  const { page } = game;
  await waitFor(async () => (await audioStates(page)).includes("running"), 30, "the game's sound to run");
  await setHidden(page, true);
  await page.waitForTimeout(500);
  const asleep = await audioStates(page);
  if (asleep.some((s) => s !== "suspended")) throw new Failure(`a hidden page's sound runs on: ${asleep}`);
  const hiddenAt = await gameTime(game);
  await page.waitForTimeout(2000);
  const later = await gameTime(game);
  if (later - hiddenAt > 0.05) throw new Failure(`game time ran ${(later - hiddenAt).toFixed(2)} s while the page was hidden`);
  await setHidden(page, false);
  await waitFor(async () => (await audioStates(page)).every((s) => s === "running"), 10, "the sound to resume");
  await waitFor(async () => (await gameTime(game)) > later + 0.5, 10, "game time to run again");
}

// With the site off the network, a launch opens the level map from the offline copy.
async function offlineLaunch(game, host, before) {
  const { page } = game;
  await waitFor(() => page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return !!(r && r.active && r.active.state === "activated");
  }), 90, "the offline copy to be made");
  await host.stop();
  await reloadKeepsProgress(game, before, "6-offline-level-map");
}

// A copy of the site as the next build would be: the game's script changed under a new
// hashed name, the offline copy's list and the build's version changed with it.
function nextBuild() {
  const dir = path.join(outDir, "site-next");
  fs.rmSync(dir, { recursive: true, force: true });
  fs.cpSync(siteDir, dir, { recursive: true });
  const read = (f) => fs.readFileSync(path.join(dir, f), "utf8");
  const build = JSON.parse(/window\.leBuild = (\{.*\});/.exec(read("index.html"))[1]);
  const [oldScript, version] = [build.files["loose-ends.js"], build.version];
  const newScript = oldScript.replace(/\.[0-9a-f]{12}\./, ".0123456789ab.");
  fs.writeFileSync(path.join(dir, newScript), read(oldScript) + "\n// the next build\n");
  const next = "next" + version.slice(4);
  for (const f of ["index.html", "sw.js"]) {
    fs.writeFileSync(path.join(dir, f), read(f).replaceAll(oldScript, newScript).replaceAll(version, next));
    fs.rmSync(path.join(dir, f + ".br"), { force: true });
  }
  return { dir, version: next };
}

async function newBuildOnNextLaunch(game, host, before) {
  const next = nextBuild();
  await host.serve(next.dir);
  await reloadKeepsProgress(game, before, "7-next-build-level-map");
  const running = await game.page.evaluate(() => window.leBuild.version);
  if (running !== next.version) throw new Failure(`the launch after a new build ran version ${running}, not ${next.version}`);
}

// Quit in a page that cannot close itself: the page says the progress is kept, offers to
// play again, and is silent.
async function quitSaysGoodbye(game) {
  const { page } = game;
  await game.tap("FooterQuit");
  await page.waitForTimeout(600);  // the panel's entrance
  await game.tap("YesBtn");
  const text = await waitFor(() => page.evaluate(() => {
    const box = document.getElementById("message");
    return box && !box.hidden && document.getElementById("message-text").textContent;
  }), 20, "the page's goodbye");
  if (!/progress is saved/.test(text)) throw new Failure(`after Quit the page says "${text}"`);
  if (await page.evaluate(() => document.getElementById("message-button").textContent) !== "Play again")
    throw new Failure("after Quit the page offers no way to play again");
  const sound = await audioStates(page);
  if (sound.includes("running")) throw new Failure(`after Quit the sound runs on: ${sound}`);
  await page.screenshot({ path: path.join(outDir, "8-after-quit.png") });
}

const level = JSON.parse(fs.readFileSync(path.join(contentDir, "levels/level01.json"), "utf8"));
process.exit(await withPhone(siteDir, outDir, "browser test", async ({ page, context, url, host }) => {
  await page.addInitScript(() => { window.leExtraArguments = ["--dump-scene", "/scene.json"]; });
  const game = new Game(page, await context.newCDPSession(page), outDir);
  const figures = {};
  await page.goto(url);
  await play(game, level, figures);
  await waitFor(async () => hasProgress(await savedValues(page, outDir)), 90, "the progress to be saved");
  await waitForSaveFlushed(page);
  const before = await savedValues(page, outDir);
  if (!(before.Coins > 0)) throw new Failure("no coins were saved");
  const t = Date.now(), step = (what) => console.log(`browser test: ${what} (${((Date.now() - t) / 1000).toFixed(1)} s)`);
  await hiddenPageSleeps(game);
  step("a hidden page sleeps");
  await offlineLaunch(game, host, before);
  step("an offline launch opens the map, the progress kept");
  await newBuildOnNextLaunch(game, host, before);
  step("a new build runs on the next launch");
  await quitSaysGoodbye(game);
  fs.writeFileSync(path.join(outDir, "figures.json"), JSON.stringify({ ...figures, saved: before }, null, 1) + "\n");
  console.log(`browser test: passed; screenshots in ${outDir}`);
}));
