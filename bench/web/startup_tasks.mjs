// The page's main-thread tasks over its first SECONDS (a Chromium trace), for each build in
// turn: per second, the tasks over 12.5 ms (what Lighthouse's four-fold slower phone counts
// as long), their simulated blocking time (4 × duration − 50 ms), the longest task and the
// busy time; then the total and every such task (start+duration, ms from the first task).
// Not a test: it prints what it measured (a busy machine lengthens every task).
//   node bench/web/startup_tasks.mjs SECONDS SITE_A SITE_B ...
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { launchPhone, startServer } from "../../tests/web/game.mjs";

const seconds = Number(process.argv[2]);
const kLong = 12.5;

async function traceTasks(site) {
  const { server, url } = await startServer(path.resolve(site));
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "le-tasks-"));
  const context = await launchPhone(dir);
  try {
    const page = context.pages()[0] || (await context.newPage());
    const cdp = await context.newCDPSession(page);
    const events = [];
    cdp.on("Tracing.dataCollected", (d) => events.push(...d.value));
    const complete = new Promise((r) => cdp.once("Tracing.tracingComplete", r));
    await cdp.send("Tracing.start", { categories: "devtools.timeline,disabled-by-default-devtools.timeline",
                                      transferMode: "ReportEvents" });
    await page.goto(url);
    await page.waitForTimeout(seconds * 1000);
    const firstFrame = await page.evaluate(() => Module.leFirstFrameAt);
    await cdp.send("Tracing.end");
    await complete;
    const threads = events.filter((e) => e.ph === "M" && e.name === "thread_name" && e.args.name === "CrRendererMain")
      .map((e) => `${e.pid}:${e.tid}`);
    const runs = events.filter((e) => e.name === "RunTask" && e.ph === "X" && threads.includes(`${e.pid}:${e.tid}`));
    const origin = Math.min(...runs.map((e) => e.ts));
    return { firstFrame, tasks: runs.map((e) => [(e.ts - origin) / 1000, e.dur / 1000]) };
  } finally {
    await context.close();
    server.kill();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

for (const site of process.argv.slice(3)) {
  const { firstFrame, tasks } = await traceTasks(site);
  const bins = [];
  for (const [at, ms] of tasks) {
    const b = (bins[Math.floor(at / 1000)] ??= { long: 0, blocking: 0, longest: 0, busy: 0 });
    b.busy += ms;
    b.longest = Math.max(b.longest, ms);
    if (ms > kLong) {
      b.long++;
      b.blocking += 4 * ms - 50;
    }
  }
  const long = tasks.filter(([, ms]) => ms > kLong);
  console.log(`${site}: first frame ${Math.round(firstFrame)} ms; per second: long tasks/blocking/longest/busy ms`);
  console.log("  " + [...bins].map((b, i) => (b ? `${i}s:${b.long}/${Math.round(b.blocking)}/${Math.round(b.longest)}/${Math.round(b.busy)}` : `${i}s:-`)).join("  "));
  console.log(`  total simulated blocking ${Math.round(long.reduce((a, [, ms]) => a + 4 * ms - 50, 0))} ms in ${long.length} tasks`);
  console.log("  " + long.map(([at, ms]) => `${Math.round(at)}+${Math.round(ms)}`).join(" "));
}
