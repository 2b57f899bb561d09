// Runs the browser build of rope_step_timer in a page of Debian's Chromium and prints its
// lines: the rope solver's speed as the game's page would see it.
//
// usage: node rope_timer.mjs WEB_BUILD_DIR [ROPES PARTICLES]...   (the folder holding rope_step_timer.js)
import path from "node:path";
import { withPhone } from "./game.mjs";

const [buildDir, ...cases] = process.argv.slice(2);
process.exit(await withPhone(path.resolve(buildDir), path.resolve(buildDir), "rope timer", async ({ page, url }) => {
  await page.route("**/favicon.ico", (route) => route.fulfill({ status: 204 }));  // a listing has no icon
  await page.goto(url);  // the folder's listing: the timer then loads from the same origin
  const lines = await page.evaluate((args) => new Promise((resolve, reject) => {
    const out = [];
    window.Module = { arguments: args, print: (t) => out.push(t), printErr: (t) => out.push(t),
                      postRun: () => resolve(out), onAbort: (what) => reject(new Error(String(what))) };
    const script = document.createElement("script");
    script.src = "rope_step_timer.js";
    script.onerror = () => reject(new Error("rope_step_timer.js did not load"));
    document.body.appendChild(script);
  }), cases);
  for (const line of lines) console.log(line);
}));
