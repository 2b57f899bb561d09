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
import { spawn, execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

const PHONE = { width: 412, height: 915, ratio: 2.625 };
const [siteDir, contentDir, outDir] = process.argv.slice(2).map((p) => path.resolve(p));
const here = path.dirname(new URL(import.meta.url).pathname);
const root = path.resolve(here, "../..");

class Failure extends Error {}

async function waitFor(fn, seconds, what) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const value = await fn();
    if (value) return value;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Failure(`timed out waiting for ${what}`);
}

function startServer() {
  const server = spawn("python3", [path.join(root, "scripts/serve_web.py"), siteDir, "0"],
                       { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    let text = "";
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
      if (m) resolve({ server, url: m[0] });
    });
    server.on("exit", (code) => reject(new Failure(`the web server stopped (${code})`)));
  });
}

// The game in one page: its scene dump, pixels of its canvas, touches in device pixels.
class Game {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.shots = 0;
  }

  async scene() {
    const text = await this.page.evaluate(() => {
      try {
        return FS.readFile("/scene.json", { encoding: "utf8" });
      } catch (e) {
        return null;
      }
    });
    try {
      return text ? JSON.parse(text) : null;
    } catch (e) {
      return null;
    }
  }

  waitScene(name, seconds = 60) {
    return waitFor(async () => { const s = await this.scene(); return s && s.scene === name && s; },
                   seconds, `scene ${name}`);
  }

  button(name, seconds = 30) {
    return waitFor(async () => {
      const s = await this.scene();
      return (s?.buttons || []).find((b) => b.name === name && b.interactable !== false && b.center);
    }, seconds, `button ${name}`);
  }

  // Device pixels (the scene dump's) to the page's CSS pixels.
  css(p) { return { x: p.x / PHONE.ratio, y: p.y / PHONE.ratio }; }

  async tap(name) {
    const b = await this.button(name);
    const p = this.css(b.center);
    await this.page.touchscreen.tap(p.x, p.y);
    return b;
  }

  async touch(type, p) {
    const points = type === "touchEnd" ? [] : [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    await this.cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  }

  // One finger down on the first point, through the others, lifted at the last.
  async drag(points, seconds = 1.2, steps = 36) {
    const css = points.map((p) => this.css(p));
    await this.touch("touchStart", css[0]);
    await this.page.waitForTimeout(200);
    const legs = css.slice(1).map((b, i) => [css[i], b]);
    const per = Math.floor(steps / legs.length);
    for (const [a, b] of legs) {
      for (let i = 1; i <= per; ++i) {
        const t = i / per;
        await this.touch("touchMove", { x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t });
        await this.page.waitForTimeout((seconds * 1000) / steps);
      }
    }
    if (this.midDrag) await this.midDrag();
    await this.page.waitForTimeout(300);  // held over the socket, as a player settles a head
    await this.touch("touchEnd", css[css.length - 1]);
  }

  // Saves NAME.png and returns a reader of the canvas's pixels at device-pixel points.
  async screenshot(name) {
    await this.page.screenshot({ path: path.join(outDir, name + ".png") });
    const pixels = await this.page.evaluate(() => {
      const c = document.getElementById("canvas");
      const copy = document.createElement("canvas");
      copy.width = c.width;
      copy.height = c.height;
      const g = copy.getContext("2d");
      g.drawImage(c, 0, 0);
      return { w: c.width, h: c.height, data: Array.from(g.getImageData(0, 0, c.width, c.height).data) };
    });
    return {
      at(x, y) {
        const cx = Math.max(0, Math.min(pixels.w - 1, Math.round(x)));
        const cy = Math.max(0, Math.min(pixels.h - 1, Math.round(y)));
        const i = (cy * pixels.w + cx) * 4;
        return pixels.data.slice(i, i + 3);
      },
      size: [pixels.w, pixels.h],
    };
  }
}

const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
const hexColour = (t) => [1, 3, 5].map((i) => parseInt(t.slice(i, i + 2), 16));

// A button is on screen when its centre stands out from the screen's left edge, which
// shows the backdrop (or a dimmed scene) behind every panel.
function expectDrawn(shot, button) {
  const c = shot.at(button.center.x, button.center.y);
  const edge = shot.at(2, button.center.y);
  if (distance(c, edge) < 40)
    throw new Failure(`button ${button.name} is not drawn: ${c} at its centre, ${edge} at the edge`);
}

function collider(scene, name) {
  const c = scene.colliders.find((c) => c.name === name);
  if (!c) throw new Failure(`no ${name} on the board`);
  return { x: c.screen.x, y: c.screen.y };
}

function nearest(shot, p, colour, radius = 24) {
  let best = Infinity;
  for (let dx = -radius; dx <= radius; dx += 3)
    for (let dy = -radius; dy <= radius; dy += 3) best = Math.min(best, distance(shot.at(p.x + dx, p.y + dy), colour));
  return best;
}

function expectRopesAsInLevel(shot, scene, level) {
  level.ropes.forEach((rope, r) => {
    for (const node of rope.heads) {
      const d = nearest(shot, collider(scene, `Node${node}`), hexColour(rope.colour));
      if (d > 60) throw new Failure(`rope ${r} (${rope.colour}) is not drawn at socket ${node}: nearest colour is ${d.toFixed(0)} away`);
    }
  });
}

// The save as the page's file system holds it, read with the sqlite3 tool.
async function savedValues(page) {
  const bytes = await page.evaluate(() => Array.from(FS.readFile("/save/prefs.sqlite3")));
  const file = path.join(outDir, "prefs.sqlite3");
  fs.writeFileSync(file, Buffer.from(bytes));
  const rows = execFileSync("sqlite3", ["-readonly", file, "SELECT key, value FROM prefs ORDER BY key;"], { encoding: "utf8" });
  return Object.fromEntries(rows.trim().split("\n").filter(Boolean).map((l) => {
    const bar = l.lastIndexOf("|");
    return [l.slice(0, bar), Number(l.slice(bar + 1))];
  }));
}

async function waitForSaveFlushed(page) {
  await waitFor(() => page.evaluate(() => !!Module.leSave && !Module.leSave.busy && Module.leSave.flushed > 0),
                10, "the save to reach IndexedDB");
}

async function play(game, level, figures) {
  const { page } = game;
  await game.waitScene("Start");
  const agree = await game.button("AgreeBtn");
  await page.waitForTimeout(500);  // the consent panel's entrance
  expectDrawn(await game.screenshot("1-consent"), agree);
  await game.tap("AgreeBtn");

  await game.waitScene("MainMenu", 60);
  const playButton = await game.button("PlayBtn");
  await page.waitForTimeout(1000);
  expectDrawn(await game.screenshot("2-level-map"), playButton);
  await game.tap("PlayBtn");

  await game.waitScene("GamePlay", 60);
  await page.waitForTimeout(3000);  // the ropes settle and the rope volumes come on at 2 s
  const scene = await game.scene();
  expectRopesAsInLevel(await game.screenshot("3-level-1"), scene, level);

  // The tutorial's own move, lifted up the screen first so the rope is not swept over pins.
  const start = collider(scene, `Node${level.hint.from}`);
  const end = collider(scene, `Node${level.hint.to}`);
  const above = Math.min(start.y, end.y) - 90 * PHONE.ratio / 2;
  game.midDrag = async () => { await game.screenshot("4-level-1-mid-drag"); game.midDrag = null; };
  await game.drag([start, { x: start.x, y: above }, { x: end.x, y: above }, end]);
  const next = await game.button("NextBtn", 40);
  await page.waitForTimeout(1000);  // the panel's entrance
  const shot = await game.screenshot("5-level-complete");
  expectDrawn(shot, next);
  expectDrawn(shot, await game.button("HomeBtn"));
  figures.heapBytesLevel1 = await page.evaluate(() => wasmMemory.buffer.byteLength);
}

async function reloadKeepsProgress(game, before) {
  const { page } = game;
  await page.reload();
  const menu = await game.waitScene("MainMenu", 60);
  const after = await savedValues(page);
  await page.waitForTimeout(1000);
  await game.screenshot("6-after-reload");
  if ((await game.scene()).buttons.some((b) => b.name === "AgreeBtn"))
    throw new Failure("the consent panel came back after a reload");
  const lost = Object.keys(before).filter((k) => after[k] !== before[k]);
  if (lost.length) throw new Failure(`the reload lost saved values: ${lost.map((k) => `${k} ${before[k]} -> ${after[k]}`).join(", ")}`);
  return menu;
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const level = JSON.parse(fs.readFileSync(path.join(contentDir, "levels/level01.json"), "utf8"));
  const { server, url } = await startServer();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "le-chromium-"));
  const errors = [];
  let context;
  let game;
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
      headless: true,
      chromiumSandbox: process.getuid() !== 0,  // Chromium refuses its sandbox as root
      args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--mute-audio"],
      viewport: { width: PHONE.width, height: PHONE.height },
      deviceScaleFactor: PHONE.ratio,
      isMobile: true,
      hasTouch: true,
    });
    const page = context.pages()[0] || (await context.newPage());
    page.on("console", (m) => { if (m.type() === "error") errors.push(`console error: ${m.text()}`); });
    page.on("pageerror", (e) => errors.push(`uncaught exception: ${e.message}`));
    await page.addInitScript(() => { window.leExtraArguments = ["--dump-scene", "/scene.json"]; });
    const game = new Game(page, await context.newCDPSession(page));
    const figures = {};
    await page.goto(url);
    await play(game, level, figures);
    await waitForSaveFlushed(page);
    const before = await savedValues(page);
    if (!Object.keys(before).length) throw new Failure("nothing was saved");
    await reloadKeepsProgress(game, before);
    if (errors.length) throw new Failure(errors.join("\n"));
    fs.writeFileSync(path.join(outDir, "figures.json"), JSON.stringify({ ...figures, saved: before }, null, 1) + "\n");
    console.log(`browser test: passed; screenshots in ${outDir}`);
    return 0;
  } catch (e) {
    console.error(`browser test: FAILED: ${e.message}${errors.length ? "\n" + errors.join("\n") : ""}`);
    if (context) {
      try { await context.pages()[0].screenshot({ path: path.join(outDir, "failure.png") }); } catch (_) {}
    }
    return 1;
  } finally {
    if (context) await context.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

process.exit(await main());
