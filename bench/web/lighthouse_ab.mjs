// Lighthouse's mobile performance of two or more builds, run after one another in turns (A,
// B, A, B, ...) so a busy machine weighs on each alike: score, total blocking time, largest
// contentful paint, first paint, speed index, boot-up, main-thread work, time to interactive
// and the long tasks (start+duration, simulated ms). LH_SAVE=1 keeps each run's trace.
// Not a test: it prints what it measured. Needs the browser tests' node modules (npm ci).
//   node bench/web/lighthouse_ab.mjs OUT SITE_A SITE_B ... [--runs N]
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { startServer } from "../../tests/web/game.mjs";
const args = process.argv.slice(2);
const runsAt = args.indexOf("--runs");
const runs = runsAt >= 0 ? Number(args.splice(runsAt, 2)[1]) : 3;
const [outDir, ...sites] = args.map((p) => path.resolve(p));
const modules = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../../tests/web/node_modules");
fs.mkdirSync(outDir, { recursive: true });
const servers = [];
for (const s of sites) servers.push(await startServer(s));
const flags = "--headless=new --use-angle=swiftshader --enable-unsafe-swiftshader --ignore-gpu-blocklist --mute-audio" +
  (process.getuid() === 0 ? " --no-sandbox" : "");
try {
  for (let r = 0; r < runs; ++r) {
    for (let i = 0; i < sites.length; ++i) {
      const report = path.join(outDir, `lh-${i}-${r}`);
      const run = spawnSync(path.join(modules, ".bin/lighthouse"),
        [servers[i].url, `--chrome-path=${process.env.CHROMIUM || "/usr/bin/chromium"}`, `--chrome-flags=${flags}`,
         "--only-categories=performance", "--output=json", `--output-path=${report}.json`, "--quiet",
         ...(process.env.LH_SAVE ? ["--save-assets"] : [])], { encoding: "utf8" });
      if (run.status !== 0) { console.log(`site ${i} run ${r}: error ${run.stderr.slice(-300)}`); continue; }
      const lhr = JSON.parse(fs.readFileSync(`${report}.json`, "utf8"));
      const a = lhr.audits;
      const tasks = (a["long-tasks"].details?.items || []).map((t) => `${Math.round(t.startTime)}+${Math.round(t.duration)}`);
      console.log(`site ${i} run ${r}: perf ${lhr.categories.performance.score} TBT ${Math.round(a["total-blocking-time"].numericValue)} ` +
        `LCP ${Math.round(a["largest-contentful-paint"].numericValue)} FCP ${Math.round(a["first-contentful-paint"].numericValue)} ` +
        `SI ${Math.round(a["speed-index"].numericValue)} boot ${Math.round(a["bootup-time"].numericValue)} ` +
        `main ${Math.round(a["mainthread-work-breakdown"].numericValue)} TTI ${Math.round(a["interactive"]?.numericValue ?? -1)} ` +
        `long [${tasks.join(" ")}]`);
    }
  }
} finally {
  for (const s of servers) s.server.kill();
}
