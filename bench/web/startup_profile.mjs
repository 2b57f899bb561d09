// Where the browser build's start-up spends the main thread: a sampling profile of the first
// seconds, cut into busy stretches (GAP_US µs of idle ends one; MIN_MS the shortest shown),
// each with its heaviest functions (self and INCL inclusive ones) and, past TREE ms, its call
// tree down to TREE_MIN ms. Build with --profiling-funcs for the wasm's function names:
//   cmake --preset web -B build/web-prof -DLE_WEB_SITE_DIR=$PWD/build/web-prof-site \
//         -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs && cmake --build build/web-prof
//   GAP_US=300 MIN_MS=8 node bench/web/startup_profile.mjs build/web-prof-site 7
// Not a test: it prints what it measured.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { launchPhone, startServer } from "../../tests/web/game.mjs";
const site = path.resolve(process.argv[2]);
const seconds = Number(process.argv[3] || 8);
const { server, url } = await startServer(site);
const profileDir = fs.mkdtempSync(path.join(os.tmpdir(), "le-prof-"));
const context = await launchPhone(profileDir);
try {
  const page = context.pages()[0] || (await context.newPage());
  await page.addInitScript(() => {
    window.__long = [];
    new PerformanceObserver((l) => l.getEntries().forEach((e) => window.__long.push([Math.round(e.startTime), Math.round(e.duration)])))
      .observe({ type: "longtask", buffered: true });
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send("Profiler.enable");
  await cdp.send("Profiler.setSamplingInterval", { interval: 200 });
  await cdp.send("Profiler.start");
  const t0 = Date.now();
  await page.goto(url);
  await page.waitForTimeout(seconds * 1000);
  const { profile } = await cdp.send("Profiler.stop");
  const info = await page.evaluate(() => ({ long: window.__long, first: Module.leFirstFrameAt }));
  console.log("first frame", Math.round(info.first), "long tasks", JSON.stringify(info.long));
  // sample stream → runs of busy samples
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const name = (n) => n.callFrame.functionName || `(${n.callFrame.url.split("/").pop()})`;
  let t = profile.startTime, runs = [], cur = null;
  for (let i = 0; i < profile.samples.length; ++i) {
    t += profile.timeDeltas[i];
    const n = byId.get(profile.samples[i]);
    const idle = ["(idle)", "(program)", "(garbage collector)"].includes(n.callFrame.functionName) && n.callFrame.functionName !== "(garbage collector)";
    if (idle) { if (cur && t - cur.last > Number(process.env.GAP_US || 3000)) { runs.push(cur); cur = null; } continue; }
    if (!cur) cur = { start: t, last: t, self: new Map(), incl: new Map(), n: 0, tree: new Map() };
    cur.last = t; cur.n++;
    cur.self.set(name(n), (cur.self.get(name(n)) || 0) + 1);
    for (let id = n.id; id !== undefined; id = parent.get(id)) cur.tree.set(id, (cur.tree.get(id) || 0) + 1);
    const seen = new Set();
    for (let id = n.id; id !== undefined; id = parent.get(id)) { const nm = name(byId.get(id)); if (!seen.has(nm)) { seen.add(nm); cur.incl.set(nm, (cur.incl.get(nm) || 0) + 1); } }
  }
  if (cur) runs.push(cur);
  const dt = (profile.endTime - profile.startTime) / profile.samples.length / 1000;
  for (const r of runs) {
    const ms = (r.last - r.start) / 1000;
    if (ms < Number(process.env.MIN_MS || 15)) continue;
    const top = (m, k) => [...m.entries()].sort((a, b) => b[1] - a[1]).slice(0, k).map(([f, c]) => `${f} ${(c * dt).toFixed(1)}`).join(", ");
    console.log(`\n@${((r.start - profile.startTime) / 1000).toFixed(0)} ms: ${ms.toFixed(1)} ms busy`);
    console.log("  self: " + top(r.self, 10));
    console.log("  incl: " + top(r.incl, Number(process.env.INCL || 30)));
    if (process.env.TREE && ms > Number(process.env.TREE)) {
      const junk = (nm) => /^(wasm-to-js|js-to-wasm|invoke_|ret\.<computed>|dynCall_|Module\.dynCall|\(root\)|\(loose-ends|doRun|callMain|Module\._main|main$|std::__2::__function::__func|std::__2::__call_once|void std::__2::__call_once)/.test(nm);
      const print = (id, depth) => {
        const c = r.tree.get(id) || 0;
        if (c * dt < Number(process.env.TREE_MIN || 3)) return;
        const nm = name(byId.get(id));
        const j = junk(nm);
        if (!j) console.log("   " + " ".repeat(depth) + `${(c * dt).toFixed(1)} ${nm.replace(/\(.*$/, "").slice(0, 100)}`);
        if (depth < 14) for (const ch of byId.get(id).children || []) print(ch, j ? depth : depth + 1);
      };
      print(profile.nodes[0].id, 0);
    }
  }
} finally {
  await context.close();
  server.kill();
  fs.rmSync(profileDir, { recursive: true, force: true });
}
