// How long the hint takes to answer in the browser build, in Debian's Chromium at a phone's
// size: each level opened directly, the hint asked for on its start board and again after
// each of a few random straight touch drags (seeded, so two builds meet the same drags),
// each answer's time read from the game's own log line "Hint: answered in N ms". Prints
// the median and the slowest answer, the share of boards with a move, and each board's
// figures to OUTPUT_DIR/hint_bench.json. Not a test: a busy machine moves the times.
//
// usage: node hint_bench.mjs SITE_DIR OUTPUT_DIR [--boards=N] [LEVEL_NUMBER...]
import fs from "node:fs";
import path from "node:path";
import { Game, waitFor, withPhone } from "./game.mjs";

const args = process.argv.slice(2);
const [siteDir, outDir] = args.filter((a) => !a.startsWith("--")).slice(0, 2).map((p) => path.resolve(p));
const numbers = args.filter((a) => !a.startsWith("--")).slice(2).map(Number);
const levels = numbers.length ? numbers : [35, 39, 41, 43, 45, 47, 49, 50];  // the biggest boards
const boardsArg = args.find((a) => a.startsWith("--boards="));
const boards = boardsArg ? Number(boardsArg.slice("--boards=".length)) : 4;

// A small seeded generator, so every build meets the same drags.
function random(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s * 1664525 + 1013904223) >>> 0;
    return s / 2 ** 32;
  };
}

// Heads and sockets as the scene dump shows them, in device pixels.
function board(scene) {
  const at = (c) => ({ x: c.screen.x, y: c.screen.y });
  const heads = scene.colliders.filter((c) => /^Rope\d+\.Head\d$/.test(c.name)).map((c) => ({ name: c.name, ...at(c) }));
  const nodes = scene.colliders.filter((c) => /^Node\d+$/.test(c.name)).map((c) => ({ name: c.name, ...at(c) }));
  const near = (a, b) => Math.hypot(a.x - b.x, a.y - b.y) < 40;
  return { heads, free: nodes.filter((n) => !heads.some((h) => near(h, n))) };
}

async function randomDrag(game, next) {
  const { heads, free } = board(await game.scene());
  if (!heads.length || !free.length) return false;
  const head = heads[Math.floor(next() * heads.length)];
  const node = free[Math.floor(next() * free.length)];
  await game.drag([head, node], 1.0);
  await game.page.waitForTimeout(2500);  // the rope falls and the check runs
  return true;
}

// Asks for a hint and waits for its answer line; then for the paid hint's video asks to end.
async function askHint(game, lines) {
  const before = lines.length;
  await game.tap("HintBtn");
  const answer = await waitFor(() => lines.slice(before).find((l) => l.startsWith("Hint: answered in ")), 30, "the hint's answer");
  const [, ms, trials] = /answered in (\d+) ms after (\d+)/.exec(answer);
  await game.page.waitForTimeout(500);
  const none = lines.slice(before).some((l) => l === "Hint: no move found" || l === "Hint: no move can win this board");
  // A paid hint asks for a video twice, then says none came: close that and go on.
  const end = Date.now() + 40000;
  while (Date.now() < end) {
    const s = await game.scene();
    if (none || (s?.buttons || []).some((b) => b.name === "NoVideoOkBtn" && b.center)) break;
    if (lines.slice(before).some((l) => l.startsWith("Hint: rope") || l.startsWith("Hint: tap"))) break;
    await game.page.waitForTimeout(250);
  }
  if ((await game.scene())?.buttons?.some((b) => b.name === "NoVideoOkBtn" && b.center)) await game.tap("NoVideoOkBtn");
  await game.page.waitForTimeout(300);
  return { ms: Number(ms), trials: Number(trials), move: !none };
}

const results = [];
const code = await withPhone(siteDir, outDir, "hint bench", async ({ page, context, url }) => {
  const lines = [];
  page.on("console", (m) => { if (m.text().startsWith("Hint:")) lines.push(m.text()); });
  const game = new Game(page, await context.newCDPSession(page), outDir);
  await page.goto(url);
  for (const number of levels) {
    await page.addInitScript((n) => {
      window.leExtraArguments = ["--dump-scene", "/scene.json", "--level", String(n), "--log"];
    }, number - 1);
    await page.reload();
    await game.waitScene("GamePlay", 120);
    await page.waitForTimeout(3000);  // the ropes settle and the rope volumes come on
    const next = random(number);
    for (let b = 0; b < boards; ++b) {
      if (b > 0 && !(await randomDrag(game, next))) break;
      if ((await game.scene())?.scene !== "GamePlay" || !board(await game.scene()).heads.length) break;
      const r = await askHint(game, lines);
      results.push({ level: number, drags: b, ...r });
      console.log(`level ${number}, ${b} drags: ${r.ms} ms, ${r.trials} trials, ${r.move ? "a move" : "no move"}`);
    }
  }
});
const ms = results.map((r) => r.ms).sort((a, b) => a - b);
const summary = {
  boards: results.length,
  withMove: results.filter((r) => r.move).length,
  medianMs: ms.length ? ms[Math.floor(ms.length / 2)] : null,
  worstMs: ms.length ? ms[ms.length - 1] : null,
};
fs.mkdirSync(outDir, { recursive: true });
fs.writeFileSync(path.join(outDir, "hint_bench.json"), JSON.stringify({ summary, results }, null, 1) + "\n");
console.log(JSON.stringify(summary));
process.exit(code);
