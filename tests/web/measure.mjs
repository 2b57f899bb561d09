// Figures of the browser build from headless Chromium at a phone's size: the time from
// navigation to the first drawn frame, the bytes moved for the wasm, js and data files
// (as the local server compresses them), the wasm heap after a while in the heaviest
// level, a screenshot of the store, and the frame rate and script time per frame in that
// level while the autoplayer drags its ropes. Not a test: it prints what it measured.
//
// usage: node measure.mjs SITE_DIR CONTENT_DIR OUTPUT_DIR
import fs from "node:fs";
import path from "node:path";
import { Game, waitFor, withPhone } from "./game.mjs";

const [siteDir, contentDir, outDir] = process.argv.slice(2).map((p) => path.resolve(p));

// The level with the most rope particles, as frame_bench picks it.
function heaviestLevel() {
  const dir = path.join(contentDir, "levels");
  // level9 before level10 and level99 before level100: the index is the number less one.
  const number = (f) => Number(f.match(/\d+/)[0]);
  const files = fs.readdirSync(dir).filter((f) => /^level\d+\.json$/.test(f)).sort((a, b) => number(a) - number(b));
  let best = 0, most = -1;
  files.forEach((f, i) => {
    const level = JSON.parse(fs.readFileSync(path.join(dir, f), "utf8"));
    const n = level.ropes.reduce((sum, r) => sum + r.particles, 0);
    if (n > most) [best, most] = [i, n];
  });
  return { index: best, particles: most };
}

async function firstVisit(page, url) {
  await page.goto(url);
  const firstFrameMs = await waitFor(() => page.evaluate(() => window.Module && Module.leFirstFrameAt), 60, "the first frame");
  const transfer = await page.evaluate(() => {
    const out = {};
    for (const e of performance.getEntriesByType("resource")) {
      const name = e.name.split("/").pop();
      if (/^loose-ends\.([0-9a-f]{12}\.)?(wasm|js|data)$/.test(name)) out[name] = { transferred: e.transferSize, size: e.decodedBodySize };
    }
    return out;
  });
  return { firstFrameMs, transfer };
}

// Frames the page drew in `seconds`, and the main thread's script time (the game's wasm
// and its glue) per frame: the second is the code's own cost, whatever the renderer takes.
async function framePace(page, cdp, seconds) {
  await cdp.send("Performance.enable");
  const scriptSeconds = async () =>
    (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "ScriptDuration").value;
  const before = await scriptSeconds();
  const frames = await page.evaluate((ms) => new Promise((done) => {
    let n = 0;
    const end = performance.now() + ms;
    const tick = () => { n += 1; if (performance.now() < end) requestAnimationFrame(tick); else done(n); };
    requestAnimationFrame(tick);
  }), seconds * 1000);
  const scriptMs = (await scriptSeconds() - before) * 1000;
  return { fps: Math.round((frames / seconds) * 10) / 10, scriptMsPerFrame: Math.round((scriptMs / frames) * 100) / 100 };
}

const level = heaviestLevel();
process.exit(await withPhone(siteDir, outDir, "measure", async ({ page, context, url, errors }) => {
  const figures = await firstVisit(page, url);
  figures.transferredBytes = Object.values(figures.transfer).reduce((s, t) => s + t.transferred, 0);
  await page.addInitScript((n) => { window.leExtraArguments = ["--dump-scene", "/scene.json", "--level", String(n)]; }, level.index);
  await page.reload();
  const game = new Game(page, await context.newCDPSession(page), outDir);
  await game.waitScene("GamePlay", 120);
  await page.waitForTimeout(10000);
  figures.heaviestLevel = { ...level, heapBytes: await page.evaluate(() => wasmMemory.buffer.byteLength) };
  await game.tap("StoreBtn");
  await game.button("StoreBackBtn", 60);
  await page.waitForTimeout(1500);
  await game.screenshot("7-store");
  await page.addInitScript((n) => {
    window.leExtraArguments = ["--dump-scene", "/scene.json", "--level", String(n), "--autoplay"];
  }, level.index);
  await page.reload();
  await game.waitScene("GamePlay", 120);
  await page.waitForTimeout(1500);
  figures.heaviestLevel.autoplay = await framePace(page, game.cdp, 8);
  figures.errors = [...errors];
  fs.writeFileSync(path.join(outDir, "measure.json"), JSON.stringify(figures, null, 1) + "\n");
  console.log(JSON.stringify(figures, null, 1));
}));
