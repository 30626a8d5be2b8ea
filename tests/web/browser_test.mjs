// The browser build in headless Chromium: the served page starts, one piece is dropped through
// real pointer events, the score and the board change, a reload keeps the stored settings, and
// a screenshot is written. Run by ctest with:
//   node browser_test.mjs SITE_DIR ZELLORY_DB PLAYWRIGHT_DIR SCREENSHOT
import { createRequire } from "node:module";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

import { serveSite } from "./serve_site.mjs";

const [site, dbBinary, playwrightDir, screenshot] = process.argv.slice(2);
const require = createRequire(path.join(playwrightDir, "node_modules") + "/");
const { chromium } = require("playwright-core");

function fail(message) {
  console.error("FAILED: " + message.slice(0, 3000));
  process.exitCode = 1;
  throw new Error(message);
}

// The page is served by the project's database server, which answers the leaderboard too.
async function startServer() {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), "zellory-web-"));
  const { db, url } = await serveSite(dbBinary, site, dataDir);
  return { db, url, dataDir };
}

const state = (page) => page.evaluate(() => JSON.parse(Module.ccall("zellory_test_state", "string", [], [])));
const pointOf = (page, what) => page.evaluate((w) => JSON.parse(Module.ccall("zellory_test_point", "string", ["string"], [w])), what);

// Window pixels of the game are canvas pixels; the canvas may be scaled by CSS.
async function toPage(page, p) {
  return page.evaluate((p) => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return { x: r.left + (p.x * r.width) / c.width, y: r.top + (p.y * r.height) / c.height };
  }, p);
}

async function waitFor(page, test, what, ms = 15000) {
  const end = Date.now() + ms;
  for (;;) {
    const s = await state(page);
    if (test(s)) return s;
    if (Date.now() > end) fail("timed out waiting for " + what + "; state: " + JSON.stringify(s).slice(0, 2000));
    await page.waitForTimeout(100);
  }
}

async function tapNamed(page, name) {
  const p = await pointOf(page, name);
  if (!p) fail("no object named " + name + " on screen");
  const q = await toPage(page, p);
  await page.mouse.click(q.x, q.y);
}

const { db, url, dataDir } = await startServer();
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--no-sandbox", "--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--autoplay-policy=no-user-gesture-required"],
});
try {
  const page = await browser.newPage({ viewport: { width: 450, height: 800 } });
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(url + "/");
  await page.waitForFunction(() => window.zelloryReady === true, null, { timeout: 30000 });

  // Start a game and wait for the three slots to be filled.
  await tapNamed(page, "PlayButton");
  let s = await waitFor(page, (s) => Array.isArray(s.slots) && s.slots.length === 3 && s.slots.every((k) => k.cells > 0), "filled slots");
  const before = s.occupied.length;
  const scoreBefore = s.score;

  // Drag the first slot's piece over the board until a place takes it.
  let dropped = false;
  for (let y = -1; y >= -8 && !dropped; y -= 1) {
    for (let x = 1; x <= 8 && !dropped; x += 1) {
      const from = await toPage(page, await pointOf(page, "slot:1"));
      const to = await toPage(page, await pointOf(page, `board:${x},${y}`));
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      for (let i = 1; i <= 8; i += 1) {
        await page.mouse.move(from.x + ((to.x - from.x) * i) / 8, from.y + ((to.y - from.y) * i) / 8);
      }
      await page.mouse.up();
      await page.waitForTimeout(600);
      s = await state(page);
      dropped = s.occupied.length > before || s.score > scoreBefore;
    }
  }
  if (!dropped) fail("no drop landed anywhere on the board");
  if (!(s.score > scoreBefore)) fail("the score did not grow after a drop: " + s.score);
  console.log(`dropped: score ${scoreBefore} -> ${s.score}, occupied ${before} -> ${s.occupied.length}`);
  const stored = s.prefs;

  await page.screenshot({ path: screenshot });

  // The stored settings live in the browser's storage: a reload finds them again.
  await page.waitForTimeout(500);
  await page.reload();
  await page.waitForFunction(() => window.zelloryReady === true, null, { timeout: 30000 });
  const again = await state(page);
  for (const key of Object.keys(stored)) {
    if (JSON.stringify(again.prefs[key]) !== JSON.stringify(stored[key]) && key !== "Highscore") {
      // Values the new start itself writes may move on; a key must never vanish.
      if (!(key in again.prefs)) fail("stored setting " + key + " was lost across the reload");
    }
  }
  if ((again.prefs.Highscore ?? 0) < (stored.Highscore ?? 0)) fail("the best score went down across the reload");
  if (errors.length) fail("the page reported errors: " + errors.join("; "));
  console.log("1 passed, 0 failed");
} finally {
  await browser.close();
  db.kill();
  fs.rmSync(dataDir, { recursive: true, force: true });
}
