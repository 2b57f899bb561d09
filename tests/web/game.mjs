// The browser build in one page of Debian's Chromium, for the browser tests: the web
// server, the launch at a phone's size with touch, the game's scene dump, pixels of its
// canvas, taps and touch drags in the dump's device pixels, and the save as the page holds it.
import { spawn, execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { chromium } from "playwright-core";

export const PHONE = { width: 412, height: 915, ratio: 2.625 };
// An 8-bit RGB or RGBA PNG without interlacing, as Chromium's screenshots are.
export function decodePng(png) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < png.length) {
    const length = png.readUInt32BE(pos), type = png.toString("latin1", pos + 4, pos + 8);
    const body = png.subarray(pos + 8, pos + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) throw new Error("unexpected PNG format");
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === "IDAT") {
      idat.push(body);
    }
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, data = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? data[y * stride + x - channels] : 0;
      const b = y > 0 ? data[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? data[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      data[y * stride + x] = (line[x] + predictor) & 0xff;
    }
  }
  return { width, height, channels, data };
}

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");

export class Failure extends Error {}

export async function waitFor(fn, seconds, what) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const value = await fn();
    if (value) return value;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Failure(`timed out waiting for ${what}`);
}

export function startServer(siteDir, port = 0) {
  const server = spawn("python3", [path.join(root, "scripts/serve_web.py"), siteDir, String(port)],
                       { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    let text = "";
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
      if (m) resolve({ server, url: m[0], port: Number(m[1]) });
    });
    server.on("exit", (code) => reject(new Failure(`the web server stopped (${code})`)));
  });
}

// The game in one page: its scene dump, pixels of its canvas, touches in device pixels.
export class Game {
  constructor(page, cdp, outDir) {
    this.page = page;
    this.cdp = cdp;
    this.outDir = outDir;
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

  waitScene(name, seconds = 180) {
    return waitFor(async () => { const s = await this.scene(); return s && s.scene === name && s; },
                   seconds, `scene ${name}`);
  }

  button(name, seconds = 90) {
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

  // Saves NAME.png (what the page shows) and returns a reader of its pixels at device-pixel
  // points: the screenshot has a pixel for every device pixel, as the canvas has.
  async screenshot(name) {
    const png = await this.page.screenshot({ path: path.join(this.outDir, name + ".png") });
    const image = decodePng(png);
    return {
      at(x, y) {
        const cx = Math.max(0, Math.min(image.width - 1, Math.round(x)));
        const cy = Math.max(0, Math.min(image.height - 1, Math.round(y)));
        const i = (cy * image.width + cx) * image.channels;
        return [image.data[i], image.data[i + 1], image.data[i + 2]];
      },
      size: [image.width, image.height],
    };
  }
}

const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
const hexColour = (t) => [1, 3, 5].map((i) => parseInt(t.slice(i, i + 2), 16));

// A button is on screen when its centre stands out from the screen's left edge, which
// shows the backdrop (or a dimmed scene) behind every panel.
export function expectDrawn(shot, button) {
  const c = shot.at(button.center.x, button.center.y);
  const edge = shot.at(2, button.center.y);
  if (distance(c, edge) < 40)
    throw new Failure(`button ${button.name} is not drawn: ${c} at its centre, ${edge} at the edge`);
}

export function collider(scene, name) {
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

export function expectRopesAsInLevel(shot, scene, level) {
  level.ropes.forEach((rope, r) => {
    for (const node of rope.heads) {
      const d = nearest(shot, collider(scene, `Node${node}`), hexColour(rope.colour));
      if (d > 60) throw new Failure(`rope ${r} (${rope.colour}) is not drawn at socket ${node}: nearest colour is ${d.toFixed(0)} away`);
    }
  });
}

// The save as the page's file system holds it, read with the sqlite3 tool.
export async function savedValues(page, outDir) {
  const bytes = await page.evaluate(() => Array.from(FS.readFile("/save/prefs.sqlite3")));
  const file = path.join(outDir, "prefs.sqlite3");
  fs.writeFileSync(file, Buffer.from(bytes));
  const rows = execFileSync("sqlite3", ["-readonly", file, "SELECT key, value FROM prefs ORDER BY key;"], { encoding: "utf8" });
  return Object.fromEntries(rows.trim().split("\n").filter(Boolean).map((l) => {
    const bar = l.lastIndexOf("|");
    return [l.slice(0, bar), Number(l.slice(bar + 1))];
  }));
}

export async function waitForSaveFlushed(page) {
  await waitFor(() => page.evaluate(() => !!Module.leSave && !Module.leSave.busy && Module.leSave.flushed > 0),
                10, "the save to reach IndexedDB");
}

// A persistent profile of its own in `profile` (IndexedDB lives there across reloads).
// A phone on a slow network: 1.6 Mbps down, 750 kbps up, 150 ms round trip, the CPU slowed
// four times (the page of this CDP session).
export async function slowLikeAPhone(cdp) {
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions",
                 { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 });
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
}

export function launchPhone(profile, ratio = PHONE.ratio) {
  return chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    chromiumSandbox: process.getuid() !== 0,  // Chromium refuses its sandbox as root
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--mute-audio"],
    viewport: { width: PHONE.width, height: PHONE.height },
    deviceScaleFactor: ratio,
    isMobile: true,
    hasTouch: true,
  });
}

// Console errors and warnings and uncaught exceptions of the page, collected for the test to
// fail on: only a real fault reaches the console as either.
export function watchErrors(page, errors) {
  page.on("console", (m) => {
    if (m.type() === "error" || m.type() === "warning") errors.push(`console ${m.type()}: ${m.text()}`);
  });
  page.on("pageerror", (e) => errors.push(`uncaught exception: ${e.message}`));
}

// Runs `body({ page, context, url, errors, host })` in a fresh profile against a server of the
// site, and always cleans up (a failure screenshot goes to `outDir`). Returns its exit code.
// host.stop() takes the site off the network; host.serve(dir) serves another at the same address.
export async function withPhone(siteDir, outDir, label, body) {
  fs.mkdirSync(outDir, { recursive: true });
  let { server, url, port } = await startServer(siteDir);
  const stop = async () => {
    if (server.exitCode !== null || server.signalCode !== null) return;
    server.removeAllListeners("exit");
    await new Promise((r) => { server.once("exit", r); server.kill(); });
  };
  const host = {
    stop,
    async serve(dir) { await stop(); ({ server } = await startServer(dir, port)); },
  };
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "le-chromium-"));
  const errors = [];
  let context;
  try {
    context = await launchPhone(profile);
    const page = context.pages()[0] || (await context.newPage());
    watchErrors(page, errors);
    await body({ page, context, url, errors, host });
    if (errors.length) throw new Failure(errors.join("\n"));
    return 0;
  } catch (e) {
    console.error(`${label}: FAILED: ${e.message}${errors.length && !(e instanceof Failure) ? "\n" + errors.join("\n") : ""}`);
    try { await context?.pages()[0]?.screenshot({ path: path.join(outDir, "failure.png") }); } catch (_) {}
    return 1;
  } finally {
    if (context) await context.close();
    await stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}
