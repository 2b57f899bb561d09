// Frames a second of the browser build in Debian's Chromium (headless, SwiftShader) at a
// phone's CSS size and at each given device pixel ratio: while a rope head is dragged in
// circles, and at rest afterwards. The finger moves once every animation frame, as a phone's
// touch screen delivers its moves (`--feed cdp`: through the DevTools protocol instead, a move
// every ~25 ms, which caps the drawn frames at the input's rate). "presented" counts frames the game copied to the canvas,
// "turns" the animation frames the page got (the loop's rate). Not a test: it prints what it
// measured and keeps a screenshot of each phase. Runs alternate between the sites given,
// so a build measured against another sees the same load.
//
// usage: node bench/web_fps.mjs OUT_DIR SITE_DIR... [--level N] [--ratios 2.625,1] [--rounds R]
//        [--seconds S] [--args "--quality high"] [--feed frame|cdp] [--trace]
// --trace: records a browser trace of 2 s of the drag (OUT_DIR/LABEL-trace.json) and prints
// the CPU time of the GPU process's main thread, the page's and the compositor's, by event.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { Game, collider, launchPhone, startServer } from "../tests/web/game.mjs";

const argv = process.argv.slice(2);
const option = (name, fallback) => {
  const i = argv.indexOf(name);
  if (i < 0) return fallback;
  const [value] = argv.splice(i, 2).slice(1);
  return value;
};
const levelNumber = Number(option("--level", "3"));
const ratios = option("--ratios", "2.625,1").split(",").map(Number);
const rounds = Number(option("--rounds", "1"));
const seconds = Number(option("--seconds", "6"));
const extra = option("--args", "").split(" ").filter(Boolean);
const feed = option("--feed", "frame");
const tracing = argv.includes("--trace") && argv.splice(argv.indexOf("--trace"), 1);
const [outDir, ...sites] = argv.map((p) => path.resolve(p));
const contentDir = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../content/data");
const level = JSON.parse(fs.readFileSync(path.join(contentDir, `levels/level${String(levelNumber).padStart(2, "0")}.json`)));

// Counts, in the page, the animation frames and those after which the canvas got a new
// picture (a blit while the default framebuffer is bound for drawing).
function counters() {
  window.leCount = { presented: 0, turns: 0 };
  const proto = WebGL2RenderingContext.prototype;
  const bind = proto.bindFramebuffer, blit = proto.blitFramebuffer;
  let drawTarget = null;
  proto.bindFramebuffer = function (target, fb) {
    if (target === this.FRAMEBUFFER || target === this.DRAW_FRAMEBUFFER) drawTarget = fb;
    return bind.call(this, target, fb);
  };
  let copied = false;
  proto.blitFramebuffer = function (...a) {
    if (drawTarget === null) copied = true;
    return blit.apply(this, a);
  };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (fn) => raf((t) => {
    ++window.leCount.turns;
    if (copied) ++window.leCount.presented;
    copied = false;
    fn(t);
  });
}

// A finger in the page (CSS pixels) that moves in a circle once every animation frame.
function finger() {
  const raf = window.requestAnimationFrame.bind(window);
  const canvas = () => document.querySelector("#canvas");
  const send = (type, x, y) => {
    const t = new Touch({ identifier: 7, target: canvas(), clientX: x, clientY: y, radiusX: 4, radiusY: 4, force: 1 });
    const down = type === "touchend" ? [] : [t];
    canvas().dispatchEvent(new TouchEvent(type, { touches: down, targetTouches: down, changedTouches: [t],
                                                  bubbles: true, cancelable: true }));
  };
  window.leFinger = {
    circle(head) {
      send("touchstart", head.x, head.y);
      let i = 0;
      this.moving = true;
      const step = () => {
        if (!this.moving) return;
        const a = ++i * 0.12;
        send("touchmove", head.x + 60 * Math.sin(a), head.y - 60 + 60 * Math.cos(a));
        raf(step);
      };
      raf(step);
    },
    lift(head) {
      this.moving = false;
      send("touchmove", head.x, head.y);
      send("touchend", head.x, head.y);
    },
  };
}

async function rates(page, ms) {
  const a = await page.evaluate(() => ({ ...window.leCount, at: performance.now() }));
  await page.waitForTimeout(ms);
  const b = await page.evaluate(() => ({ ...window.leCount, at: performance.now() }));
  const s = (b.at - a.at) / 1000;
  return { presented: +((b.presented - a.presented) / s).toFixed(1), turns: +((b.turns - a.turns) / s).toFixed(1) };
}

// Records `ms` of a trace; returns its events.
async function trace(cdp, ms) {
  const events = [];
  cdp.on("Tracing.dataCollected", (d) => events.push(...d.value));
  const done = new Promise((resolve) => cdp.once("Tracing.tracingComplete", resolve));
  await cdp.send("Tracing.start", { categories: "gpu,viz,cc,blink,v8,toplevel,disabled-by-default-gpu.service,disabled-by-default-devtools.timeline", transferMode: "ReportEvents" });
  await new Promise((r) => setTimeout(r, ms));
  await cdp.send("Tracing.end");
  await done;
  return events;
}

// CPU time per event name on the GPU process's main thread, the page's main thread and the
// display compositor: each event's own thread time, less that of the events inside it. (Wall
// time would mislead: the GPU process's swap events span the wait for the rasteriser's own
// threads, which the trace does not show.)
function busy(events, ms) {
  const names = new Map();
  for (const e of events) if (e.ph === "M" && e.name === "thread_name") names.set(`${e.pid}:${e.tid}`, e.args.name);
  const out = {};
  for (const thread of ["CrGpuMain", "CrRendererMain", "VizCompositorThread"]) {
    const mine = events.filter((e) => e.ph === "X" && e.dur && names.get(`${e.pid}:${e.tid}`) === thread)
                       .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
    const own = new Map(), stack = [];
    let sum = 0;
    for (const e of mine) {
      while (stack.length && stack[stack.length - 1].ts + stack[stack.length - 1].dur <= e.ts) stack.pop();
      const cpu = e.tdur ?? e.dur;
      if (stack.length) own.set(stack[stack.length - 1].name, (own.get(stack[stack.length - 1].name) || 0) - cpu);
      else sum += cpu;
      own.set(e.name, (own.get(e.name) || 0) + cpu);
      stack.push(e);
    }
    out[thread] = { cpuPercent: +(sum / (ms * 10)).toFixed(1),
                    top: [...own].sort((a, b) => b[1] - a[1]).slice(0, 6).map(([n, d]) => `${n} ${(d / 1000).toFixed(0)}ms`) };
  }
  return out;
}

async function measure(site, ratio, label) {
  const { server, url } = await startServer(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "le-fps-"));
  const context = await launchPhone(profile, ratio);
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.addInitScript(finger);  // first: its animation frames are not the game's turns
    await page.addInitScript(counters);
    await page.addInitScript((args) => { window.leExtraArguments = args; },
                             ["--dump-scene", "/scene.json", "--level", String(levelNumber - 1), ...extra]);
    await page.goto(url);
    const game = new Game(page, await context.newCDPSession(page), outDir);
    game.css = (p) => ({ x: p.x / ratio, y: p.y / ratio });
    await game.waitScene("GamePlay", 180);
    await page.waitForTimeout(4000);
    const scene = await game.scene();
    const head = game.css(collider(scene, `Node${level.ropes[0].heads[0]}`));
    let moving = true, circle = null;
    if (feed === "cdp") {
      await game.touch("touchStart", head);
      circle = (async () => {
        for (let i = 0; moving; ++i) {
          const a = i * 0.12;
          await game.touch("touchMove", { x: head.x + 60 * Math.sin(a), y: head.y - 60 + 60 * Math.cos(a) });
          await page.waitForTimeout(16);
        }
      })();
    } else {
      await page.evaluate((h) => window.leFinger.circle(h), head);
    }
    await page.waitForTimeout(1500);  // the governor finds its level
    const drag = await rates(page, seconds * 1000);
    if (tracing) {
      const browserCdp = await context.browser()?.newBrowserCDPSession?.() ?? await context.newCDPSession(page);
      const events = await trace(browserCdp, 2000);
      fs.writeFileSync(path.join(outDir, `${label}-trace.json`), JSON.stringify({ traceEvents: events }));
      drag.trace = busy(events, 2000);
    }
    drag.render = (await game.scene()).render;
    await game.screenshot(`${label}-drag`);
    moving = false;
    if (circle) {
      await circle;
      await game.touch("touchMove", head);
      await game.touch("touchEnd", head);
    } else {
      await page.evaluate((h) => window.leFinger.lift(h), head);
    }
    await page.waitForTimeout(8000);
    const rest = await rates(page, 3000);
    rest.render = (await game.scene()).render;
    await game.screenshot(`${label}-rest`);
    return { drag, rest };
  } finally {
    await context.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

fs.mkdirSync(outDir, { recursive: true });
const results = [];
for (let r = 0; r < rounds; ++r)
  for (const ratio of ratios)
    for (const [i, site] of sites.entries()) {
      const label = `site${i}-dpr${ratio}-r${r}`;
      const figures = await measure(site, ratio, label);
      results.push({ site, ratio, round: r, ...figures });
      console.log(`${label} ${path.basename(site)} dpr ${ratio}: drag ${figures.drag.presented} presented/s ` +
                  `(${figures.drag.turns} turns/s, ${JSON.stringify(figures.drag.render)}), rest ${figures.rest.presented} ` +
                  `presented/s (${figures.rest.turns} turns/s, ${JSON.stringify(figures.rest.render)})` +
                  (figures.drag.trace ? `\n  trace ${JSON.stringify(figures.drag.trace)}` : ""));
    }
fs.writeFileSync(path.join(outDir, "web_fps.json"), JSON.stringify(results, null, 1) + "\n");
