// How the browser build loads on a phone network, in Debian's Chromium: 412×915 at DPR
// 2.625 with touch, 1.6 Mbps down, 750 kbps up, 150 ms round trip, the CPU slowed four
// times. Prints the first drawn frame of a cold visit (fresh profile) and a warm one (the
// same profile again), the bytes each moved over the network, and Lighthouse's mobile
// scores. Not a test: it prints what it measured (a busy machine moves the times).
//
// usage: node load_bench.mjs SITE_DIR OUTPUT_DIR [--no-lighthouse]
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { launchPhone, slowLikeAPhone, startServer, waitFor } from "./game.mjs";

const [siteDir, outDir] = process.argv.slice(2, 4).map((p) => path.resolve(p));
const withLighthouse = !process.argv.includes("--no-lighthouse");
const here = path.dirname(new URL(import.meta.url).pathname);

async function visit(context, url) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await slowLikeAPhone(cdp);
  const warnings = [];
  page.on("console", (m) => { if (m.type() === "error" || m.type() === "warning") warnings.push(m.text()); });
  let bytes = 0;
  cdp.on("Network.loadingFinished", (e) => { bytes += e.encodedDataLength; });
  await page.goto(url);
  const firstFrameMs = await waitFor(() => page.evaluate(() => window.Module && Module.leFirstFrameAt), 120, "the first frame");
  await page.waitForTimeout(1500);  // late requests (the service worker's own) are counted too
  const downloads = await page.evaluate(() => Object.fromEntries(performance.getEntriesByType("resource")
    .map((e) => [e.name.split("/").pop(), [Math.round(e.startTime), Math.round(e.responseEnd)]])));
  await page.close();
  return { firstFrameMs: Math.round(firstFrameMs), bytes, downloads, warnings };
}

function lighthouse(url) {
  const report = path.join(outDir, "lighthouse.json");
  const flags = "--headless=new --use-angle=swiftshader --enable-unsafe-swiftshader --ignore-gpu-blocklist --mute-audio" +
                (process.getuid() === 0 ? " --no-sandbox" : "");
  const run = spawnSync(path.join(here, "node_modules/.bin/lighthouse"),
                        [url, `--chrome-path=${process.env.CHROMIUM || "/usr/bin/chromium"}`, `--chrome-flags=${flags}`,
                         "--only-categories=performance,accessibility,best-practices,seo",
                         "--output=json", `--output-path=${report}`, "--quiet"], { encoding: "utf8" });
  if (run.status !== 0) return { error: (run.stderr || "").trim().split("\n").slice(-3).join(" ") };
  const lhr = JSON.parse(fs.readFileSync(report, "utf8"));
  const scores = Object.fromEntries(Object.entries(lhr.categories).map(([k, c]) => [k, c.score]));
  const failing = Object.values(lhr.audits)
    .filter((a) => a.score !== null && a.score < 0.9 && a.scoreDisplayMode !== "informative" && a.scoreDisplayMode !== "manual")
    .map((a) => `${a.id} ${a.displayValue || a.score}`);
  return { scores, failing };
}

fs.mkdirSync(outDir, { recursive: true });
const { server, url } = await startServer(siteDir);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "le-bench-"));
let context;
try {
  context = await launchPhone(profile);
  const cold = await visit(context, url);
  const warm = await visit(context, url);
  const figures = { cold, warm };
  if (withLighthouse) figures.lighthouse = lighthouse(url);
  fs.writeFileSync(path.join(outDir, "load_bench.json"), JSON.stringify(figures, null, 1) + "\n");
  for (const [name, v] of Object.entries({ cold, warm })) {
    console.log(`${name}: first frame ${v.firstFrameMs} ms, ${v.bytes} bytes on the wire`);
    console.log(`  downloads (start, end ms): ${JSON.stringify(v.downloads)}`);
    if (v.warnings.length) console.log(`  console: ${v.warnings.join(" | ")}`);
  }
  if (figures.lighthouse) console.log(`lighthouse: ${JSON.stringify(figures.lighthouse)}`);
} finally {
  if (context) await context.close();
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}
