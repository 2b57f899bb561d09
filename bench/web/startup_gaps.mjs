// What the main thread does between the end of the wasm download and the first drawn frame
// of a cold visit under the phone profile of load_bench.mjs (1.6 Mbps, 150 ms, CPU ×4), for
// each build in turn: the stretch's length, the time its tasks ran and the idle time between
// them, the longest tasks and gaps. Not a test: it prints what it measured.
//   node bench/web/startup_gaps.mjs SITE_A SITE_B ... [--runs N]
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { launchPhone, slowLikeAPhone, startServer, waitFor } from "../../tests/web/game.mjs";

const args = process.argv.slice(2);
const runsAt = args.indexOf("--runs");
const runs = runsAt >= 0 ? Number(args.splice(runsAt, 2)[1]) : 1;

async function coldVisit(site) {
  const { server, url } = await startServer(path.resolve(site));
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "le-gaps-"));
  const context = await launchPhone(dir);
  try {
    const page = context.pages()[0] || (await context.newPage());
    const cdp = await context.newCDPSession(page);
    await slowLikeAPhone(cdp);
    const events = [];
    cdp.on("Tracing.dataCollected", (d) => events.push(...d.value));
    const complete = new Promise((r) => cdp.once("Tracing.tracingComplete", r));
    await cdp.send("Tracing.start", { categories: "devtools.timeline,disabled-by-default-devtools.timeline,blink.user_timing", transferMode: "ReportEvents" });
    await page.goto(url);
    const first = await waitFor(() => page.evaluate(() => window.Module && Module.leFirstFrameAt), 120, "the first frame");
    const wasmEnd = await page.evaluate(() =>
      performance.getEntriesByType("resource").find((e) => e.name.endsWith(".wasm")).responseEnd);
    await cdp.send("Tracing.end");
    await complete;
    const main = new Set(events.filter((e) => e.ph === "M" && e.name === "thread_name" && e.args.name === "CrRendererMain")
      .map((e) => `${e.pid}:${e.tid}`));
    // The page's clock starts at its navigation.
    const nav = events.find((e) => e.name === "navigationStart" && main.has(`${e.pid}:${e.tid}`));
    const shift = nav ? nav.ts / 1000 : 0;
    const tasks = events.filter((e) => e.name === "RunTask" && e.ph === "X" && main.has(`${e.pid}:${e.tid}`))
      .map((e) => [e.ts / 1000 - shift, (e.ts + e.dur) / 1000 - shift]).filter(([s, e]) => e > wasmEnd && s < first)
      .map(([s, e]) => [Math.max(s, wasmEnd), Math.min(e, first)]).sort((a, b) => a[0] - b[0]);
    let busy = 0, at = wasmEnd;
    const gaps = [];
    for (const [s, e] of tasks) {
      if (s > at) gaps.push([at, s - at]);
      busy += Math.max(0, e - Math.max(s, at));
      at = Math.max(at, e);
    }
    if (first > at) gaps.push([at, first - at]);
    return { wasmEnd, first, busy, gaps, tasks };
  } finally {
    await context.close();
    server.kill();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

const top = (list, n) => [...list].sort((a, b) => b[1] - a[1]).slice(0, n).map(([s, d]) => `${Math.round(s)}+${Math.round(d)}`).join(" ");
for (let r = 0; r < runs; ++r) {
  for (const site of args) {
    const v = await coldVisit(site);
    const idle = v.gaps.reduce((a, [, d]) => a + d, 0);
    console.log(`${site} run ${r}: wasm end ${Math.round(v.wasmEnd)} ms, first frame ${Math.round(v.first)} ms: ` +
                `${Math.round(v.first - v.wasmEnd)} ms between, tasks ${Math.round(v.busy)} ms, idle ${Math.round(idle)} ms in ${v.gaps.length} gaps`);
    console.log(`  longest tasks ${top(v.tasks.map(([s, e]) => [s, e - s]), 8)}; longest gaps ${top(v.gaps, 8)}`);
  }
}
