// The browser build (scripts/web) played in headless Chromium: the page is served over HTTP on
// 127.0.0.1, loads to the menu, Play is clicked, a few jumps are tapped with the mouse and the
// touch screen, the run is ended, and after a reload the best score is still there (IndexedDB);
// then Escape and the browser's back button pause a run.
// Screenshots go to build-web/screenshots/. Run with `scripts/test --web`.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.env.YORUNGE_WEB_SITE ?? path.join(here, '../../build-web/site'));
const shots = path.resolve(process.env.YORUNGE_WEB_SHOTS ?? path.join(site, '../screenshots'));
const chromium = process.env.YORUNGE_CHROMIUM ?? '/usr/bin/chromium';

const MAIN_MENU = 1, GAME = 2;
const ON_PLANET = 1;  // the character turning on a planet, ready to jump

let server, browser, page, origin;
const problems = [];

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'yorunge.wasm')), `no web build in ${site}; run scripts/web`);
  fs.mkdirSync(shots, { recursive: true });
  server = await serve(site);
  // A fixed field: with a random one, the first planet's obstacles can keep every shot blocked
  // for longer than a wait here allows (some fields give one clear shot in 40 s). This one gives
  // the bot a dozen jumps in its first 40 s.
  origin = `http://127.0.0.1:${server.address().port}/?seed=8`;
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    // A profile of its own: IndexedDB starts empty and lives across the reload.
    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'yorunge-chromium-')),
    // WebGL on the CPU (SwiftShader): CI machines have no GPU.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--no-first-run', '--no-default-browser-check'],
  });
  page = await browser.newPage();
  // A phone in portrait, with a touch screen (mouse clicks still arrive as the mouse).
  await page.setViewport({ width: 412, height: 892, deviceScaleFactor: 1, hasTouch: true, isMobile: false });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error' || /abort|exception/i.test(m.text())) problems.push(`console: ${m.text()}`);
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

const report = () => page.evaluate(() => window.Module.report());

// Waits (frame by frame, in the page) until the game's own report satisfies `condition`.
async function until(condition, what, timeout = 15000, arg = null) {
  try {
    await page.waitForFunction(condition, { polling: 'raf', timeout }, arg);
  } catch (e) {
    const r = await report().catch(() => null);
    await page.screenshot({ path: path.join(shots, 'web_failure.png') }).catch(() => {});
    throw new Error(`timed out waiting for ${what}; state: ${JSON.stringify(r?.state ?? r)?.slice(0, 400)}`);
  }
}

async function loadToMenu(shot) {
  await page.goto(origin, { waitUntil: 'load' });
  await until(() => window.Module?.yorungeMenuAt > 0, 'the menu');
  // A few frames more, so the screenshot shows the menu after its first frame.
  await page.evaluate(() => new Promise((r) => { let n = 10; (function f() { --n ? requestAnimationFrame(f) : r(); })(); }));
  await page.screenshot({ path: path.join(shots, shot) });
  const menuAt = await page.evaluate(() => window.Module.yorungeMenuAt);
  // A player without a leaderboard name is asked for one over the menu; decline it, as a player
  // who just wants to play would. Control rectangles are in canvas pixels from the bottom left.
  const notNow = (await report()).state.controls?.find((c) => c.path.endsWith('/SimdiDegil'));
  if (notNow) {
    const box = await (await page.$('#canvas')).boundingBox();
    const height = await page.evaluate(() => document.querySelector('#canvas').height);
    const s = box.height / height;
    await page.mouse.click(box.x + (notNow.x + notNow.width / 2) * s,
                           box.y + box.height - (notNow.y + notNow.height / 2) * s);
    await until(() => !window.Module.report().state.controls.some((c) => c.path.endsWith('/SimdiDegil')),
                'the name screen to close');
    await page.evaluate(() => new Promise((r) => { let n = 30; (function f() { --n ? requestAnimationFrame(f) : r(); })(); }));
  }
  return menuAt;
}

async function canvasPoint(fx, fy) {
  const box = await (await page.$('#canvas')).boundingBox();
  return { x: box.x + box.width * fx, y: box.y + box.height * fy };
}

test('the browser build plays, saves the best score in IndexedDB and keeps it over a reload', async () => {
  const menuMs = await loadToMenu('web_menu.png');
  console.log(`# page load to menu: ${Math.round(menuMs)} ms`);
  let r = await report();
  assert.equal(r.state.menu_state, MAIN_MENU);
  assert.equal(r.state.record.highscore, 0, 'a fresh profile starts without a best score');

  // Play is in the middle of the menu. The first tap also lets the page start its audio.
  const middle = await canvasPoint(0.5, 0.5);
  await page.mouse.click(middle.x, middle.y);
  await until((s) => window.Module.report().state.menu_state === s, 'a run to start', 5000, GAME);
  const audio = await page.evaluate(() => window.Module.SDL2?.audioContext?.state ?? 'none');
  assert.equal(audio, 'running', 'audio plays after the first tap');

  // Jumps are tapped below the middle: the Play button stays a control while the menu fades.
  const field = await canvasPoint(0.5, 0.7);

  // Jumps: tap when the game says the way to the next planet is clear, alternating the mouse
  // and the touch screen. A tap reaches the game a frame or more after the page saw the way
  // clear, so some jumps miss; a miss ends the run and the next one starts on its own.
  const wanted = 3;
  const started = Date.now();
  const launched = { mouse: 0, touch: 0 };
  let taps = 0;
  while ((r = await report()).summary.landings < wanted || !launched.mouse || !launched.touch) {
    assert.ok(Date.now() - started < 90000, `only ${r.summary.landings} landings in 90 s`);
    await until((on) => {
      const p = window.Module.report().state.player;
      return p.state === on && p.clear_shot;
    }, 'a clear shot', 30000, ON_PLANET);
    const jumps = (await report()).summary.jumps;
    const kind = taps++ % 2 === 0 ? 'mouse' : 'touch';
    if (kind === 'mouse') await page.mouse.click(field.x, field.y);
    else await page.touchscreen.tap(field.x, field.y);
    if (taps === 2) await page.screenshot({ path: path.join(shots, 'web_flight.png') });
    // Right after a miss the next run may still be taking its start; a tap then is not a jump.
    const ok = await page.waitForFunction((n) => window.Module.report().summary.jumps > n,
                                          { polling: 'raf', timeout: 2000 }, jumps).then(() => true, () => false);
    if (!ok) continue;
    ++launched[kind];
    await until((on) => window.Module.report().state.player.state === on, 'the jump to end', 10000, ON_PLANET);
  }
  console.log(`# ${r.summary.landings} landings in ${taps} taps (jumps by mouse ${launched.mouse}, by touch ${launched.touch})`);
  const score = Math.max(r.state.run_score, r.summary.best_score);
  assert.ok(score >= 1, `landings score, got ${score}`);

  // A jump into nothing ends the run; the new best is saved and copied to IndexedDB.
  await until((on) => {
    const p = window.Module.report().state.player;
    return p.state === on && !p.clear_shot;
  }, 'a shot that misses', 20000, ON_PLANET);
  await page.mouse.click(field.x, field.y);
  await until((best) => window.Module.report().state.record.highscore >= best, 'the best score', 15000, score);
  const persisted = await page.evaluate(() => window.Module.yorungePersisted);
  await until((n) => window.Module.yorungePersisted > n, 'the save to reach IndexedDB', 10000, persisted - 1);
  await page.waitForNetworkIdle({ idleTime: 300 }).catch(() => {});
  await page.evaluate(() => new Promise((r) => setTimeout(r, 500)));
  await page.screenshot({ path: path.join(shots, 'web_game_over.png') });
  r = await report();
  const best = r.state.record.highscore;
  assert.ok(best >= score);
  const s = r.summary;
  console.log(`# frames ${s.frames}, frame_ms ${s.frame_ms}, cpu_ms_per_frame ${s.cpu_ms_per_frame}, ` +
              `draw_calls ${s.draw_calls}, best ${best}`);

  await loadToMenu('web_menu_after_reload.png');
  r = await report();
  assert.equal(r.state.record.highscore, best, 'the best score survives a reload');
  assert.deepEqual(problems, []);
});

test('Escape and the browser\'s back button pause a run, and the page stays', async () => {
  // Continues on the page of the test above: the menu after the reload.
  const simulated = async () => (await report()).summary.simulated_seconds;
  const frozen = async () => {
    const t0 = await simulated();
    await page.evaluate(() => new Promise((r) => setTimeout(r, 500)));
    return (await simulated()) - t0 < 0.1;
  };
  const middle = await canvasPoint(0.5, 0.5);
  await page.mouse.click(middle.x, middle.y);
  await until((s) => window.Module.report().state.menu_state === s, 'a run to start', 5000, GAME);
  assert.equal(await frozen(), false, 'the run moves');

  await page.keyboard.press('Escape');
  assert.equal(await frozen(), true, 'Escape pauses the run');
  await page.screenshot({ path: path.join(shots, 'web_paused.png') });
  await page.keyboard.press('Escape');
  assert.equal(await frozen(), false, 'Escape again resumes it');

  const address = page.url();
  await page.evaluate(() => history.back());
  assert.equal(await frozen(), true, 'the back button pauses the run');
  assert.equal(page.url(), address, 'and the page stays');
  assert.equal((await report()).state.menu_state, GAME);
  assert.deepEqual(problems, []);
});
