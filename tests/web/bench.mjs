// Figures of the browser build (scripts/web --bench): the files' sizes raw and gzipped, page
// load to the menu in headless Chromium (median of several loads), and the frame time of a run
// the game's bot plays (?autoplay), split into the game's own work per frame (from the main
// loop's pre and post hooks) and the time between frames. Prints one JSON line. No assertions:
// speed targets are read here, never checked by a test.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.env.YORUNGE_WEB_SITE ?? path.join(here, '../../build-web/site'));
const chromium = process.env.YORUNGE_CHROMIUM ?? '/usr/bin/chromium';
const loads = Number(process.env.YORUNGE_WEB_LOADS ?? 5);
const runSeconds = Number(process.env.YORUNGE_WEB_RUN_SECONDS ?? 20);

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const round = (x, d = 1) => Math.round(x * 10 ** d) / 10 ** d;

const sizes = {};
let rawTotal = 0, gzipTotal = 0;
for (const f of fs.readdirSync(site).sort()) {
  const data = fs.readFileSync(path.join(site, f));
  const gz = zlib.gzipSync(data, { level: 9 }).length;
  sizes[f] = { raw_kib: round(data.length / 1024), gzip_kib: round(gz / 1024) };
  rawTotal += data.length;
  gzipTotal += gz;
}

const server = await serve(site);
const origin = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({
  executablePath: chromium, headless: true,
  userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'yorunge-bench-')),
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 412, height: 892, deviceScaleFactor: 1 });
  const load = { ready_ms: [], first_frame_ms: [], menu_ms: [] };
  for (let i = 0; i < loads; ++i) {
    await page.goto(origin, { waitUntil: 'load' });
    await page.waitForFunction(() => window.Module?.yorungeMenuAt > 0, { timeout: 30000 });
    const t = await page.evaluate(() => ({ ready: Module.yorungeReadyAt, first: Module.yorungeFirstFrameAt, menu: Module.yorungeMenuAt }));
    load.ready_ms.push(t.ready);
    load.first_frame_ms.push(t.first);
    load.menu_ms.push(t.menu);
  }

  // A run played by the bot; the page times the game's own part of each frame.
  await page.evaluateOnNewDocument(() => {
    window.__work = [];
    let start = 0;
    const hook = () => {
      if (!window.Module || Module.__hooked) return;
      Module.__hooked = true;
      Module.preMainLoop = () => { start = performance.now(); };
      Module.postMainLoop = () => { window.__work.push(performance.now() - start); };
    };
    document.addEventListener('DOMContentLoaded', hook);
  });
  await page.goto(origin + '?autoplay&seed=7', { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module?.yorungeMenuAt > 0, { timeout: 30000 });
  const before = await page.evaluate(() => ({ n: window.__work.length, s: Module.report().summary }));
  await new Promise((r) => setTimeout(r, runSeconds * 1000));
  const run = await page.evaluate((n0) => {
    const work = window.__work.slice(n0).sort((a, b) => a - b);
    const at = (q) => work[Math.min(work.length - 1, Math.floor(q * work.length))];
    return { s: Module.report().summary, frames: work.length, mean: work.reduce((a, b) => a + b, 0) / work.length, p50: at(0.5), p95: at(0.95), p99: at(0.99) };
  }, before.n);
  const wall = run.s.wall_seconds - before.s.wall_seconds;
  console.log(JSON.stringify({
    files: sizes,
    total_raw_kib: round(rawTotal / 1024), total_gzip_kib: round(gzipTotal / 1024),
    loads,
    runtime_ready_ms: round(median(load.ready_ms), 0),
    first_frame_ms: round(median(load.first_frame_ms), 0),
    menu_ms: round(median(load.menu_ms), 0), menu_ms_all: load.menu_ms.map((x) => round(x, 0)),
    run_seconds: round(wall), run_frames: run.frames, run_fps: round(run.frames / wall),
    frame_interval_ms: round((wall * 1000) / run.frames, 2),
    game_ms_per_frame: { mean: round(run.mean, 2), p50: round(run.p50, 2), p95: round(run.p95, 2), p99: round(run.p99, 2) },
    jumps: run.s.jumps - before.s.jumps, deaths: run.s.deaths - before.s.deaths,
  }));
} finally {
  await browser.close();
  server.close();
}
