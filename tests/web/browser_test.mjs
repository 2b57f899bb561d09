// Plays the browser build in Debian's Chromium, headless, at a phone's size with touch.
//
// From a fresh profile: the consent panel, Agree by a tap, the level map, Play, level 1
// solved by a touch drag of the hinted head, the level-complete panel; then the page is
// reloaded and must open without the consent panel, with coins and progress kept. At each
// step a screenshot is taken and checked (the panel the step expects is drawn, the rope
// heads sit where the level file puts them). A console error or an uncaught exception
// fails the test. Screenshots and figures go to the output folder.
//
// usage: node browser_test.mjs SITE_DIR CONTENT_DIR OUTPUT_DIR
import fs from "node:fs";
import path from "node:path";
import { Failure, Game, collider, expectDrawn, expectRopesAsInLevel, savedValues, waitFor,
         waitForSaveFlushed, withPhone } from "./game.mjs";

const [siteDir, contentDir, outDir] = process.argv.slice(2).map((p) => path.resolve(p));

async function play(game, level, figures) {
  const { page } = game;
  await game.waitScene("Start");
  const agree = await game.button("AgreeBtn");
  await page.waitForTimeout(500);  // the consent panel's entrance
  expectDrawn(await game.screenshot("1-consent"), agree);
  await game.tap("AgreeBtn");

  await game.waitScene("MainMenu", 180);
  const playButton = await game.button("PlayBtn");
  await page.waitForTimeout(1000);
  expectDrawn(await game.screenshot("2-level-map"), playButton);
  await game.tap("PlayBtn");

  await game.waitScene("GamePlay", 180);
  await page.waitForTimeout(3000);  // the ropes settle and the rope volumes come on at 2 s
  const scene = await game.scene();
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
  expectDrawn(shot, next);
  expectDrawn(shot, await game.button("HomeBtn"));
  figures.heapBytesLevel1 = await page.evaluate(() => wasmMemory.buffer.byteLength);
  await game.tap("NextBtn");  // on to level 2: the progress is saved
}

const hasProgress = (saved) => Object.keys(saved).some((k) => /^UnlockLevel\d+$/.test(k) && saved[k] >= 1);

async function reloadKeepsProgress(game, before) {
  const { page } = game;
  await page.reload();
  const menu = await game.waitScene("MainMenu", 180);
  const after = await savedValues(page, outDir);
  await page.waitForTimeout(1000);
  await game.screenshot("6-after-reload");
  if ((await game.scene()).buttons.some((b) => b.name === "AgreeBtn"))
    throw new Failure("the consent panel came back after a reload");
  const lost = Object.keys(before).filter((k) => after[k] !== before[k]);
  if (lost.length) throw new Failure(`the reload lost saved values: ${lost.map((k) => `${k} ${before[k]} -> ${after[k]}`).join(", ")}`);
  return menu;
}

const level = JSON.parse(fs.readFileSync(path.join(contentDir, "levels/level01.json"), "utf8"));
process.exit(await withPhone(siteDir, outDir, "browser test", async ({ page, context, url }) => {
  await page.addInitScript(() => { window.leExtraArguments = ["--dump-scene", "/scene.json"]; });
  const game = new Game(page, await context.newCDPSession(page), outDir);
  const figures = {};
  await page.goto(url);
  await play(game, level, figures);
  await waitFor(async () => hasProgress(await savedValues(page, outDir)), 90, "the progress to be saved");
  await waitForSaveFlushed(page);
  const before = await savedValues(page, outDir);
  if (!(before.Coins > 0)) throw new Failure("no coins were saved");
  await reloadKeepsProgress(game, before);
  fs.writeFileSync(path.join(outDir, "figures.json"), JSON.stringify({ ...figures, saved: before }, null, 1) + "\n");
  console.log(`browser test: passed; screenshots in ${outDir}`);
}));
