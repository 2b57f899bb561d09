// How the browser build's adapted picture compares with the full-size one: the level map and
// a settled level as the page shows them with drawing quality "auto" (the scene drawn at the
// scale the frame times allow) and with "medium" (the same settings, the scene at full size),
// at a phone's size in Debian's Chromium (headless, SwiftShader). Prints the scene scale each
// picture was drawn at and the SSIM of each pair (the look tests' measure: luma, 8×8
// windows 4 pixels apart). Not a test; the pictures stay in OUT_DIR.
//
// usage: node bench/web_look.mjs SITE_DIR OUT_DIR [--level N] [--ratio 2.625]
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { Game, decodePng, launchPhone, startServer } from "../tests/web/game.mjs";

const argv = process.argv.slice(2);
const option = (name, fallback) => {
  const i = argv.indexOf(name);
  return i < 0 ? fallback : argv.splice(i, 2)[1];
};
const levelNumber = Number(option("--level", "3"));
const ratio = Number(option("--ratio", "2.625"));
const [siteDir, outDir] = argv.map((p) => path.resolve(p));

function luma(image) {
  const y = new Float64Array(image.width * image.height);
  for (let i = 0; i < y.length; ++i) {
    const p = i * image.channels;
    y[i] = 0.299 * image.data[p] + 0.587 * image.data[p + 1] + 0.114 * image.data[p + 2];
  }
  return y;
}

// As tests/support/Ssim.h.
function ssim(a, b) {
  const [ya, yb] = [luma(a), luma(b)], w = a.width, h = a.height, n = 64;
  const c1 = (0.01 * 255) ** 2, c2 = (0.03 * 255) ** 2;
  let sum = 0, windows = 0;
  for (let y0 = 0; y0 + 8 <= h; y0 += 4)
    for (let x0 = 0; x0 + 8 <= w; x0 += 4) {
      let ma = 0, mb = 0, va = 0, vb = 0, cov = 0;
      for (let y = y0; y < y0 + 8; ++y)
        for (let x = x0; x < x0 + 8; ++x) ma += ya[y * w + x], mb += yb[y * w + x];
      ma /= n, mb /= n;
      for (let y = y0; y < y0 + 8; ++y)
        for (let x = x0; x < x0 + 8; ++x) {
          const da = ya[y * w + x] - ma, db = yb[y * w + x] - mb;
          va += da * da, vb += db * db, cov += da * db;
        }
      va /= n - 1, vb /= n - 1, cov /= n - 1;
      sum += ((2 * ma * mb + c1) * (2 * cov + c2)) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
      ++windows;
    }
  return sum / windows;
}

// One launch: the map after the consent (`level` null) or the level settled; its picture.
async function picture(quality, level, name) {
  const { server, url } = await startServer(siteDir);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "le-look-"));
  const context = await launchPhone(profile, ratio);
  try {
    const page = context.pages()[0] || (await context.newPage());
    const args = ["--dump-scene", "/scene.json", "--quality", quality];
    if (level) args.push("--level", String(level - 1));
    await page.addInitScript((a) => { window.leExtraArguments = a; }, args);
    await page.goto(url);
    const game = new Game(page, await context.newCDPSession(page), outDir);
    game.css = (p) => ({ x: p.x / ratio, y: p.y / ratio });
    if (level) {
      await game.waitScene("GamePlay", 180);
      await page.waitForTimeout(12000);  // the ropes settle
    } else {
      await game.waitScene("Start", 180);
      await game.button("AgreeBtn");
      await page.waitForTimeout(500);
      await game.tap("AgreeBtn");
      await game.waitScene("MainMenu", 180);
      await page.waitForTimeout(4000);  // the map's entrance
    }
    const render = (await game.scene()).render;
    const file = path.join(outDir, name + ".png");
    await page.screenshot({ path: file });
    return { render, image: decodePng(fs.readFileSync(file)) };
  } finally {
    await context.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

fs.mkdirSync(outDir, { recursive: true });
for (const [what, level] of [["map", null], [`level${levelNumber}`, levelNumber]]) {
  const adapted = await picture("auto", level, `${what}-auto`);
  const full = await picture("medium", level, `${what}-medium`);
  console.log(`${what} at DPR ${ratio}: auto drawn at ${JSON.stringify(adapted.render)}, medium at ` +
              `${JSON.stringify(full.render)}: SSIM ${ssim(adapted.image, full.image).toFixed(4)}`);
}
