// The page's messages where the game cannot run, in Debian's Chromium at a phone's size: a
// browser without WebGL 2, and sites whose first level file is not JSON or whose last lacks
// its keys. Each must show the page's message naming what is wrong (not the loading bar, not
// a blank page), with no console error or uncaught exception, and no console warning but the
// game's own line naming the broken file. Screenshots go to the output folder.
//
// usage: node page_messages.mjs SITE_DIR OUTPUT_DIR
import fs from "node:fs";
import path from "node:path";
import { Failure, waitFor, withPhone } from "./game.mjs";

const [siteDir, outDir] = process.argv.slice(2).map((p) => path.resolve(p));

// The file names the build gave the game's files, as index.html holds them.
function builtName(dir, name) {
  const html = fs.readFileSync(path.join(dir, "index.html"), "utf8");
  const build = JSON.parse(/window\.leBuild = (\{.*\});/.exec(html)[1]);
  return build.files[name];
}

// A copy of the site whose packed `file` holds `text` instead, padded with spaces to the
// file's length, so the package's table of contents still holds. Stored compressed forms
// of the package are dropped, so the host sends the changed bytes.
function siteWithDataFile(name, file, text) {
  const dir = path.join(outDir, `site-${name}`);
  fs.rmSync(dir, { recursive: true, force: true });
  fs.cpSync(siteDir, dir, { recursive: true });
  const js = fs.readFileSync(path.join(dir, builtName(dir, "loose-ends.js")), "utf8");
  const entry = new RegExp(`"filename":"/content/${file}","start":(\\d+),"end":(\\d+)`).exec(js);
  if (!entry) throw new Failure(`${file} is not in the site's data package`);
  const [start, end] = [Number(entry[1]), Number(entry[2])];
  const data = path.join(dir, builtName(dir, "loose-ends.data"));
  fs.rmSync(data + ".br", { force: true });
  const bytes = fs.readFileSync(data);
  bytes.write(text.padEnd(end - start, " "), start, "latin1");
  fs.writeFileSync(data, bytes);
  return dir;
}

const cases = [
  {
    name: "no-webgl2",
    site: () => siteDir,
    // The browser answers as one with WebGL 2 turned off does.
    before: (page) => page.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
      };
    }),
    expect: ["needs WebGL 2"],
  },
  {
    name: "level-not-json",
    site: () => siteWithDataFile("level-not-json", "levels/level01.json", "{ broken"),
    before: async () => {},
    expect: ["cannot start", "levels/level01.json", "not valid JSON"],
  },
  {
    // The last level: the start-up has given the page turns before it reads that file.
    name: "level-without-its-keys",
    site: () => siteWithDataFile("level-without-its-keys", "levels/level200.json", "{}"),
    before: async () => {},
    expect: ["cannot start", "levels/level200.json"],
  },
];

let failed = 0;
for (const c of cases) {
  failed |= await withPhone(c.site(), outDir, `page message (${c.name})`, async ({ page, url, errors }) => {
    await c.before(page);
    await page.goto(url);
    const text = await waitFor(() => page.evaluate(() => {
      const box = document.getElementById("message");
      return box && !box.hidden && document.getElementById("message-text").textContent;
    }), 60, "the page's message");
    await page.screenshot({ path: path.join(outDir, `message-${c.name}.png`) });
    for (const part of c.expect)
      if (!text.includes(part)) throw new Failure(`the message "${text}" does not say "${part}"`);
    if (await page.evaluate(() => !document.getElementById("loading").hidden))
      throw new Failure("the loading bar is still shown over the message");
    const named = errors.filter((e) => /^console warning: loose-ends: /.test(e));
    errors.splice(0, errors.length, ...errors.filter((e) => !named.includes(e)));
    console.log(`page message (${c.name}): ${text}`);
  });
}
process.exit(failed);
