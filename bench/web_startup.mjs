// Browser build figures: the download (raw and gzip-compressed) and the time from navigation to
// the first drawn frame in headless Chromium, beside the same browser loading an empty page from
// the same server, interleaved round by round.
//   node bench/web_startup.mjs SITE_DIR ZELLORY_DB PLAYWRIGHT_DIR [ROUNDS]
import { createRequire } from "node:module";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

import { serveSite } from "../tests/web/serve_site.mjs";

const [site, dbBinary, playwrightDir, roundsArg] = process.argv.slice(2);
const rounds = Number(roundsArg || 10);
const require = createRequire(path.join(playwrightDir, "node_modules") + "/");
const { chromium } = require("playwright-core");

let raw = 0, packed = 0;
for (const f of fs.readdirSync(site)) {
  const bytes = fs.readFileSync(path.join(site, f));
  raw += bytes.length;
  packed += zlib.gzipSync(bytes, { level: 9 }).length;
}

// An empty page beside the game's, served the same way.
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "zellory-webbench-"));
fs.cpSync(site, tmp, { recursive: true });
fs.writeFileSync(path.join(tmp, "empty.html"), "<!doctype html><title>empty</title>");
const { db, url } = await serveSite(dbBinary, tmp, tmp);

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--no-sandbox", "--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"],
});
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const game = [], empty = [];
try {
  for (let i = 0; i < rounds; i += 1) {
    for (const which of ["game", "empty"]) {
      const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
      const page = await context.newPage();
      const t0 = Date.now();
      if (which === "game") {
        await page.goto(url + "/");
        await page.waitForFunction(() => window.zelloryReady === true, null, { timeout: 60000, polling: 5 });
        game.push(Date.now() - t0);
      } else {
        await page.goto(url + "/empty.html", { waitUntil: "load" });
        empty.push(Date.now() - t0);
      }
      await context.close();
    }
  }
} finally {
  await browser.close();
  db.kill();
  fs.rmSync(tmp, { recursive: true, force: true });
}
const g = median(game), e = median(empty);
console.log(`| download (raw) | ${(raw / 1048576).toFixed(2)} MiB |`);
console.log(`| download (gzip -9) | ${(packed / 1048576).toFixed(2)} MiB |`);
console.log(`| navigation to first frame, median of ${rounds} | game ${g} ms | empty page ${e} ms | ratio ${(g / Math.max(1, e)).toFixed(2)} |`);
